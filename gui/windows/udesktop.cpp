// The desktop's window list.
#include "windows/udesktop.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "platform/ui/window.h"
#include "windows/uwindow.h"

#include <algorithm>
#include <string_view>

void UDesktop::addWindow(UWindow* window) {
    if (window && !containsWindow(window)) windows.insert(windows.begin(), window);
}

bool UDesktop::removeWindow(UWindow* window) { return std::erase(windows, window) > 0; }

bool UDesktop::containsWindow(const UWindow* window) const {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

bool UDesktop::closeAllForQuit() {
    const std::vector<UWindow*> open = windows;
    for (UWindow* window : open)
        if (!window->canClose()) return false;
    // A window may close others as it closes.
    for (UWindow* window : open)
        if (containsWindow(window)) window->close();
    return true;
}

URect UDesktop::getDesktopRect() {
    const plat::ui::WindowRect area = plat::ui::usableScreenArea();
    return URect(area.left, area.top, area.right, area.bottom);
}

UWindow* UDesktop::findWindowAt(const Orvanta::Point& where) const {
    const auto holds = [&](UWindow* window) { return window->isShown() && window->getSize().pointInside(where); };
    // Planes in their order on screen, top first; then windows in no plane.
    for (int32 plane : {kModalPlane, kPopupPlane, kPanelPlane, kFullScreenPlane, kDocumentPlane})
        for (UWindow* window : planes[plane].getWindows())
            if (holds(window)) return window;
    for (UWindow* window : windows)
        if (holds(window)) return window;
    return nullptr;
}

void UDesktop::leavePlanes(UWindow* window) {
    for (UWindowPlane& plane : planes) plane.removeView(window);
}

// ---- look-ups and broadcasts ----------------------------------------------------------------

namespace {

constexpr int32 kMostClosePasses = 1000;

template <class Test>
UWindow* firstWindow(const std::vector<UWindow*>& windows, Test test) {
    const auto found = std::find_if(windows.begin(), windows.end(), test);
    return found == windows.end() ? nullptr : *found;
}

}  // namespace

UWindow* UDesktop::findWindowByTitle(const char* title) const {
    const std::string_view wanted(title ? title : "");
    return firstWindow(windows, [wanted](UWindow* window) { return wanted == window->getTitle(); });
}

UWindow* UDesktop::findWindowByController(const IController* controller) const {
    return firstWindow(windows, [controller](UWindow* window) { return window->getController() == controller; });
}

UWindow* UDesktop::findWindowByName(const char* name) const {
    const std::string_view wanted(name ? name : "");
    return firstWindow(windows, [wanted](UWindow* window) { return wanted == window->getStateName(); });
}

UWindow* UDesktop::findWindowOfClass(const char* className) const {
    return firstWindow(windows, [className](UWindow* window) {
        UView* content = window->getFirstChild();
        return window->isTypeOf(className) || (content && content->isTypeOf(className));
    });
}

bool UDesktop::closeWindowsOfClass(const char* className) {
    bool closed = false;
    // A window whose close leaves it on the desktop is found again: the
    // passes are bounded.
    for (int32 pass = 0; pass < kMostClosePasses; ++pass) {
        UWindow* window = findWindowOfClass(className);
        if (!window) break;
        window->close();
        closed = true;
    }
    return closed;
}

int32 UDesktop::receiveMessage(FMessage* message) {
    // Holding the recipients keeps a closed one's memory from being reused by
    // a window opened meanwhile, which would then pass for it.
    std::vector<CmOwned<UWindow>> recipients;
    for (UWindow* window : windows) recipients.push_back(cmRetained(window));
    for (const CmOwned<UWindow>& window : recipients)
        if (containsWindow(window.get())) window->receiveMessage(message);
    return 1;
}

UWindow* UDesktop::findWindowByModel(const char* className, CmObject* model) const {
    FMessage question("ModelCompare");
    question.putObject("Model", model, FMessage::kReferTo);
    std::vector<UWindow*> open = windows;
    for (UWindow* window : open)
        if ((!className || window->isTypeOf(className)) && window->receiveMessage(&question) == 1) return window;
    return nullptr;
}
