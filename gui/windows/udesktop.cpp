// The desktop's window list.
#include "windows/udesktop.h"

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

UWindow* UDesktop::findWindowAt(const Orvanta::Point& where) const {
    for (UWindow* window : windows)
        if (window->isShown() && window->getSize().pointInside(where)) return window;
    return nullptr;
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

void UDesktop::leavePlanes(UWindow* window) {
    for (UWindowPlane& plane : planes) plane.removeView(window);
}
