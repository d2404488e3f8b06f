// Panels: the zoom rectangle from the desktop area, the panel plane and the
// activation order.
#include "layout/upanel.h"

#include "values/ucontroller.h"
#include "windows/udesktop.h"

namespace {

UDesktop* desktop() { return UController::instance ? UController::instance->getDesktop() : nullptr; }

}  // namespace

UPanel::UPanel(const URect& frame, int32 style, const char* title) : UWindow(frame, style, title) {
    URect zoom(UDesktop::getDesktopRect());
    zoom.inset(2);
    zoom.top += getTitleBarHeight();
    zoom.right -= 1;
    zoom.bottom -= 1;
    zoomRect = zoom;
    if (!title || !*title) setTitle("Panel");
    createPlatformWindow();
    if (UController::instance) UController::instance->registerPanel(this);
    updateSizeFromPlatform();
    updateClientRect();
}

UPanel::UPanel(const UPanel& other) : UWindow(other.getSize(), other.style, other.getTitle()) {
    zoomRect = other.zoomRect;
}

bool UPanel::onActivate() {
    UDesktop* windows = desktop();
    if (windows && windows->getFrontPanel() != this) {
        windows->getPanelPlane()->bringToFront(this);
        UController::instance->activateWindow(this);
    }
    setActive(true);
    return true;
}

bool UPanel::createPlatformWindow() {
    style |= kCollapseBox;
    UWindow::createPlatformWindow();
    updateSizeFromPlatform();
    return true;
}
