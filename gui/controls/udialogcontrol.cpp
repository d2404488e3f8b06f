// Controls shown by a native child view: frame, focus, enabled state and
// title kept in step.
#include "controls/udialogcontrol.h"

#include "drawing/udrawdevice.h"
#include "platform/ui/view.h"
#include "services/uvalue.h"
#include "windows/uwindow.h"

namespace {

plat::ui::WindowRect toNative(const URect& r) { return {r.left, r.top, r.right, r.bottom}; }

plat::ui::Window* nativeWindowOf(UView* view) {
    UView* root = view->getWindow();
    return root && root->isTypeOf("UWindow") ? static_cast<UWindow*>(root)->getPlatformWindow() : nullptr;
}

}  // namespace

URect UDialogControl::computeSystemFrame() {
    UPoint origin(0, 0);
    getWindowOffset(origin);
    return URect(origin, getWidth(), getHeight());
}

bool UDialogControl::drawBackground(const URect&) { return true; }

bool UDialogControl::redrawRect(const URect&) { return true; }

bool UDialogControl::invalidateRect(const URect&) {
    if (systemControl) systemControl->setNeedsDisplay(true);
    return true;
}

void UDialogControl::onFocus() {
    if (!systemControl || !getWindow() || !getValue()->isEnabled()) return;
    systemControl->focus();
}

void UDialogControl::onFocusLost() {
    if (!systemControl || !getWindow()) return;
    plat::ui::View::clearFocus(nativeWindowOf(this));
}

void UDialogControl::setTitle(const char* text) {
    UControl::setTitle(text);
    if (systemControl) systemControl->setTitle(text ? text : "");
}

bool UDialogControl::onMoved() {
    if (!systemControl) return true;
    const URect wanted = computeSystemFrame();
    const plat::ui::WindowRect current = systemControl->frame();
    if (current.left != wanted.left || current.top != wanted.top) {
        plat::ui::WindowRect moved = current;
        moved.left = wanted.left;
        moved.top = wanted.top;
        moved.right = wanted.left + (current.right - current.left);
        moved.bottom = wanted.top + (current.bottom - current.top);
        systemControl->setFrame(moved);
        systemControl->setNeedsDisplay(true);
    }
    return true;
}

bool UDialogControl::resizeChildren(const URect& oldClient) {
    if (!systemControl || getClientRect() == oldClient) return true;
    systemControl->setFrame(toNative(computeSystemFrame()));
    return true;
}

bool UDialogControl::setEnabled(bool enabled) {
    UControl::setEnabled(enabled);
    if (systemControl) {
        systemControl->setEnabled(enabled);
        drawBackground(URect(0, 0, getWidth(), getHeight()));
    }
    return enabled;
}

bool UDialogControl::getVisibleAreaIn(UView* view, const plat::ui::View* system, URect& out) {
    if (!view || !system || !nativeWindowOf(view)) return false;
    URect visible;
    if (!view->getVisibleRect(visible)) return false;
    UPoint topLeft(visible.left, visible.top);
    view->clientToWindow(topLeft);
    const plat::ui::WindowRect frame = system->frame();
    topLeft.x -= frame.left;
    topLeft.y -= frame.top;
    out = URect(topLeft, visible.getWidth(), visible.getHeight());
    return true;
}

void UDialogControl::clipToVisibleArea(UDrawDevice* device, UView* view, const plat::ui::View* system) {
    URect area;
    if (device && getVisibleAreaIn(view, system, area)) device->setClipRect(area);
}
