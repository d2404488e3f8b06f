// The desktop's window list.
#include "windows/udesktop.h"

#include "base/fmessage.h"
#include "platform/ui/window.h"
#include "windows/uwindow.h"

#include <algorithm>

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

UWindow* UDesktop::findWindowByModel(const char* className, CmObject* model) const {
    FMessage question("ModelCompare");
    question.putObject("Model", model, FMessage::kReferTo);
    std::vector<UWindow*> open = windows;
    for (UWindow* window : open)
        if ((!className || window->isTypeOf(className)) && window->receiveMessage(&question) == 1) return window;
    return nullptr;
}
