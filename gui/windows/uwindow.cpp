// Windows on the desktop, and what reaches their platform windows.
#include "windows/uwindow.h"

#include "base/fmessage.h"
#include "drawing/uscreen.h"
#include "platform/ui/window.h"
#include "values/icontroller.h"
#include "values/ucontroller.h"
#include "windows/udesktop.h"

#include <algorithm>

namespace {

UDesktop* desktop() { return UController::instance ? UController::instance->getDesktop() : nullptr; }

plat::ui::WindowRect toPlatform(const Orvanta::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

UWindow::UWindow() : contextState(std::make_unique<UContextState>()) {
    if (UDesktop* windows = desktop()) windows->addWindow(this);
}

UWindow::UWindow(const URect& frame, int32 style, const char* title)
    : UView(frame, title), style(style), contextState(std::make_unique<UContextState>()) {
    setFlag(kVisible, false);  // shown by its owner
    if (UDesktop* windows = desktop()) windows->addWindow(this);
}

UWindow::~UWindow() {
    UScreen::detachWindow(this);
    if (UDesktop* windows = desktop()) {
        windows->removeWindow(this);
        windows->leavePlanes(this);
    }
    if (UController::instance && UController::instance->getActiveWindow() == this)
        UController::instance->activateWindow(nullptr);
    for (UWindow* child : childWindows) child->parentWindow = nullptr;
    if (parentWindow) parentWindow->removeChildWindow(this);
    if (platformWindow) platformWindow->destroy();
    setController(nullptr);
}

UDrawDevice* UWindow::getDrawDevice(UPoint& origin) {
    if (UDrawDevice* set = UView::getDrawDevice(origin)) return set;
    if (!currentScreen) return new UScreen(this, nullptr);
    currentScreen->incRef();
    return currentScreen;
}

bool UWindow::canClose() { return true; }

void UWindow::close() {
    if (UDesktop* windows = desktop()) windows->removeWindow(this);
    if (UController::instance) UController::instance->windowClosed(this);
    release();
}

bool UWindow::tryClose() {
    if (!canClose()) return false;
    close();
    return true;
}

int32 UWindow::receiveMessage(FMessage* message) {
    if (message && message->hasId("closeWindow")) return tryClose() ? 1 : 0;
    return UView::receiveMessage(message);
}

// Window coordinates start here: nothing to add. (Setting the point to the
// origin would lose the point that a conversion hands through.)
bool UWindow::getWindowOffset(UPoint&) { return true; }

bool UWindow::invalidateRect(const URect&) { return true; }

bool UWindow::updateRect(const URect&) { return true; }

// ---- on screen ------------------------------------------------------------------------

int32 UWindow::platformKind() const {
    if (isTypeOf("UPanel")) return int32(plat::ui::WindowKind::Floating);
    if (isTypeOf("UPopupWindow")) return int32(plat::ui::WindowKind::Popup);
    if (isTypeOf("UDialog")) return int32(plat::ui::WindowKind::Dialog);
    return int32(plat::ui::WindowKind::Document);
}

bool UWindow::createPlatformWindow() {
    if (platformWindow) return true;
    platformWindow = plat::ui::Window::create(plat::ui::WindowKind(platformKind()), toPlatform(size), uint32(style));
    platformWindow->setTitle(getTitle());
    if (!sizeLimits.isEmpty()) platformWindow->setSizeLimits(toPlatform(sizeLimits));
    platformWindow->setZoomRect(toPlatform(zoomRect));
    return true;
}

void UWindow::updateSizeFromPlatform() {
    if (!platformWindow) return;
    const plat::ui::WindowRect content = platformWindow->contentBounds();
    setSize(URect(content.left, content.top, content.right, content.bottom), false);
}

void UWindow::pushFrameToPlatform() {
    if (platformWindow && platformWindow->contentBounds() != toPlatform(size))
        platformWindow->setContentBounds(toPlatform(size));
}

bool UWindow::show() {
    createPlatformWindow();
    UView::show();
    platformWindow->show();
    return true;
}

bool UWindow::hide() {
    UView::hide();
    if (platformWindow) platformWindow->hide();
    return true;
}

void UWindow::setTitle(const char* text) {
    UView::setTitle(text);
    if (platformWindow) platformWindow->setTitle(getTitle());
}

void UWindow::activate() {
    // Documents and dialogs take their turn in the controller's plane.
    if (UController::instance && (isTypeOf("UDocWindow") || isTypeOf("UDialog")))
        UController::instance->activateWindow(this);
    else
        select();
}

bool UWindow::isActive() { return UController::instance && UController::instance->isActiveWindow(this); }

void UWindow::select() {
    if (platformWindow) platformWindow->activate();
    onActivate();
}

bool UWindow::onActivate() {
    setActive(true);
    return true;
}

bool UWindow::onDeactivate() {
    setActive(false);
    return true;
}

// ---- geometry -------------------------------------------------------------------------

void UWindow::getPosition(UPoint& out) const { out = UPoint(size.left, size.top); }

void UWindow::setPosition(const UPoint& where) {
    URect frame(size);
    frame.moveTo(where);
    setSize(frame, false);
    pushFrameToPlatform();
}

void UWindow::getContentSize(UPoint& out) const { out = UPoint(size.getWidth(), size.getHeight()); }

void UWindow::setSize(const UPoint& contentSize) {
    setSize(URect(Orvanta::Point{size.left, size.top}, contentSize.x, contentSize.y), false);
    pushFrameToPlatform();
}

void UWindow::centerOnScreen() {
    URect frame(size);
    frame.centerIn(UDesktop::getDesktopRect());
    setPosition(UPoint(frame.left, frame.top));
}

void UWindow::setSizeLimits(const URect& limits) {
    sizeLimits = limits;
    if (platformWindow) platformWindow->setSizeLimits(toPlatform(limits));
}

void UWindow::setIdealSize(const URect& ideal) { idealSize = ideal; }

void UWindow::setZoomRect(const URect& rect) {
    zoomRect = rect;
    if (platformWindow) platformWindow->setZoomRect(toPlatform(rect));
}

void UWindow::setController(IController* newController) {
    if (newController == controller) return;
    if (newController) newController->retain();
    if (controller) controller->release();
    controller = newController;
}

// ---- child windows ----------------------------------------------------------------------

void UWindow::addChildWindow(UWindow* child) {
    if (!child || child == this || child->parentWindow == this) return;
    if (child->parentWindow) child->parentWindow->removeChildWindow(child);
    childWindows.push_back(child);
    child->parentWindow = this;
}

void UWindow::removeChildWindow(UWindow* child) {
    if (std::erase(childWindows, child) > 0) child->parentWindow = nullptr;
}

// ---- window kinds that register with the controller ------------------------------------

UDocWindow::UDocWindow() {
    if (UController::instance) UController::instance->registerDocumentWindow(this);
}

UDocWindow::UDocWindow(const URect& frame, int32 style, const char* title) : UWindow(frame, style, title) {
    if (UController::instance) UController::instance->registerDocumentWindow(this);
}

UPopupWindow::UPopupWindow(const URect& frame, int32 style, const char* title) : UWindow(frame, style, title) {
    if (UController::instance) UController::instance->registerPopup(this);
}

UDialog::UDialog(const URect& frame, int32 style, const char* title) : UWindow(frame, style, title) {
    if (UController::instance) UController::instance->registerDialog(this);
}
