// Windows on the desktop, and what reaches their platform windows.
#include "windows/uwindow.h"

#include "base/cmowned.h"
#include "base/fattributes.h"
#include "base/fmessage.h"
#include "drawing/uscreen.h"
#include "services/fdefaultpool.h"
#include "services/fdefaults.h"
#include "platform/ui/window.h"
#include "values/icontroller.h"
#include "values/ucontroller.h"
#include "layout/ubaseview.h"
#include "windows/udesktop.h"

#include <algorithm>

namespace {

UDesktop* desktop() { return UController::instance ? UController::instance->getDesktop() : nullptr; }

plat::ui::WindowRect toPlatform(const Orvanta::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// The window system gets minima of at least 10 px; maxima as they are.
plat::ui::WindowRect platformLimits(const Orvanta::Rect& limits) {
    constexpr int32 kLeastMinimum = 10;
    return {std::max(limits.left, kLeastMinimum), std::max(limits.top, kLeastMinimum), limits.right, limits.bottom};
}

}  // namespace

UWindow::UWindow() : contextState(std::make_unique<UContextState>()) {
    if (UDesktop* windows = desktop()) windows->addWindow(this);
}

UWindow::UWindow(const URect& frame, int32 style, const char* title)
    : UView(frame, title),
      style((style & kResizable) ? (style | kGrowBox) : style),
      state(kBusy),
      contextState(std::make_unique<UContextState>()) {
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

int32 UWindow::sendToController(const char* id) {
    if (!controller) return 0;
    FMessage message(id);
    message.putObject("Window", this, FMessage::kReferTo);
    return controller->receiveMessage(&message);
}

bool UWindow::closeRequest() {
    if (!canClose()) return false;
    if (sendToController("MsgCloseRequest") == -1) return false;
    const CmOwned<UWindow> keep = cmRetained(this);  // a child's close may release this window
    for (size_t index = 0; index < childWindows.size();) {
        UWindow* child = childWindows[index];
        if (!child->closeRequest()) return false;
        if (index < childWindows.size() && childWindows[index] == child) return false;  // still there: refused
    }
    if (UView* content = onlyBaseViewChild())
        static_cast<UBaseView*>(content)->closeWindow();
    else
        close();
    return true;
}

void UWindow::close() {
    if (state & kOpening) return;
    state |= kBusy;
    if (state & kOpened) saveState();
    if (parentWindow) parentWindow->removeChildWindow(this);
    while (!childWindows.empty()) {
        UWindow* child = childWindows.front();
        child->close();
        removeChildWindow(child);  // a child that ignored the close leaves the list all the same
    }
    for (UView* view : children)
        if (view->isShown()) view->detached(this);
    setFlag(kVisible, false);
    if (UDesktop* windows = desktop()) windows->removeWindow(this);
    if (platformWindow) platformWindow->hide();
    if (UController::instance) UController::instance->windowClosed(this);
    release();
}

UView* UWindow::onlyBaseViewChild() const {
    return children.size() == 1 && children.front()->isTypeOf("UBaseView") ? children.front() : nullptr;
}

const char* UWindow::getStateName() {
    if (stateName.isEmpty()) {
        if (!name.isEmpty()) {
            stateName = name;
        } else if (UView* content = onlyBaseViewChild()) {
            CmObject* object = controller ? controller->getObject() : nullptr;
            const bool plainBaseView = std::string_view(content->getClassName()) == "UBaseView";
            stateName = plainBaseView && object ? object->getClassName() : content->getClassName();
        } else {
            stateName = getClassName();
        }
    }
    return stateName.text();
}

bool UWindow::hasPersistentOpacity() const {
    return (style & kPersistentOpacity) && (style & kPersistentOpacityToo);
}

void UWindow::saveState() {
    if (sendToController("Before Close") == 0)
        if (UView* content = onlyBaseViewChild()) {
            FMessage message("Before Close");
            message.putObject("Window", this, FMessage::kReferTo);
            content->receiveMessage(&message);
        }
    FDefaults* group = FDefaultPool::instance().getGroup(getStateName(), stateVersion, true);
    if (!group) return;
    if (style & kStoresSize) group->setObject("Size", new UPoint(size.getWidth(), size.getHeight()));
    if (style & kStoresLocation) group->setObject("Location", new UPoint(size.left, size.top));
    if (style & kStoresSubviews && !children.empty()) {
        auto* subviews = new FAttributes;
        for (UView* view : children) view->storeAttributes(subviews);
        group->setObject("Subviews", subviews);
    }
    if (hasPersistentOpacity()) group->setFloat("Opacity", opacity);
}

void UWindow::restoreState() {
    FDefaults* group = FDefaultPool::instance().getGroup(getStateName(), stateVersion, true);
    if (!group) return;
    if (style & kStoresSize)
        if (auto* stored = static_cast<UPoint*>(group->getObject("Size", "UPoint"))) setSize(*stored);
    if (style & kStoresLocation)
        if (auto* stored = static_cast<UPoint*>(group->getObject("Location", "UPoint"))) setPosition(*stored);
    if (hasPersistentOpacity()) {
        double stored = 1.0;
        group->getFloat("Opacity", stored);
        setOpacity(float(stored));
    }
    if (style & kStoresSubviews && !children.empty())
        if (auto* stored = static_cast<FAttributes*>(group->getObject("Subviews", "FAttributes")))
            for (UView* view : children) view->restoreAttributes(stored);
}

bool UWindow::storeAttributes(FAttributes* attributes) const {
    attributes->setObject("Position", new UPoint(size.left, size.top), true);
    if (style & kResizable) attributes->setObject("Size", new UPoint(size.getWidth(), size.getHeight()), true);
    if (hasPersistentOpacity()) attributes->setFloat("Opacity", opacity);
    return true;
}

bool UWindow::restoreAttributes(FAttributes* attributes) {
    if (const CmOwned<CmObject> position{attributes->getObject("Position", "UPoint")})
        setPosition(*static_cast<UPoint*>(position.get()));
    if (style & kResizable)
        if (const CmOwned<CmObject> extent{attributes->getObject("Size", "UPoint")})
            setSize(*static_cast<UPoint*>(extent.get()));
    if (hasPersistentOpacity()) {
        double stored = 1.0;
        attributes->getFloat("Opacity", stored);
        setOpacity(float(stored));
    }
    return true;
}

int32 UWindow::receiveMessage(FMessage* message) {
    if (message && message->hasId("closeWindow")) return closeRequest() ? 1 : 0;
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
    if (!sizeLimits.isEmpty()) platformWindow->setSizeLimits(platformLimits(sizeLimits));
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
    const bool openedBefore = state & kOpened;
    state |= kOpened | kOpening;
    if (!hasFlag(kVisible)) {
        if (!(state & kPositioned)) restoreState();
        state |= kBusy | kPositioned;
        sendToController("Before Open");
        if (openedBefore)
            setFlag(kVisible, true);
        else
            UView::show();
        UPoint where;
        getPosition(where);
        setPosition(where);  // clamps to the desktop
    }
    platformWindow->show();
    state &= ~kOpening;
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
    const URect desktopRect = UDesktop::getDesktopRect();
    // The frame must meet the desktop inset by the margin.
    const int32 maxLeft = desktopRect.right - kOnDesktopMargin;
    const int32 maxTop = desktopRect.bottom - kOnDesktopMargin;
    int32 left = std::min(frame.left, maxLeft);
    int32 top = std::min(frame.top, maxTop);
    left = std::max(left, desktopRect.left);
    top = std::max(top, desktopRect.top);
    frame.moveTo(UPoint(left, top));
    setSize(frame, false);
    pushFrameToPlatform();
}

void UWindow::getContentSize(UPoint& out) const { out = UPoint(size.getWidth(), size.getHeight()); }

UPoint UWindow::clampToLimits(UPoint extent) const {
    // The maximum first, then the minimum, so that the minimum wins.
    if (sizeLimits.right > 0) extent.x = std::min(extent.x, sizeLimits.right);
    if (sizeLimits.left > 0) extent.x = std::max(extent.x, sizeLimits.left);
    if (sizeLimits.bottom > 0) extent.y = std::min(extent.y, sizeLimits.bottom);
    if (sizeLimits.top > 0) extent.y = std::max(extent.y, sizeLimits.top);
    return extent;
}

void UWindow::setSize(const UPoint& contentSize) {
    UPoint extent = clampToLimits(contentSize);
    const URect desktopRect = UDesktop::getDesktopRect();
    extent.x = std::min(extent.x, desktopRect.getWidth());
    extent.y = std::min(extent.y, desktopRect.getHeight());
    if (extent.x == size.getWidth() && extent.y == size.getHeight()) return;
    setSize(URect(Orvanta::Point{size.left, size.top}, extent.x, extent.y), false);
    pushFrameToPlatform();
}

void UWindow::centerOnScreen() {
    URect frame(size);
    frame.centerIn(UDesktop::getDesktopRect());
    setPosition(UPoint(frame.left, frame.top));
}

void UWindow::setSizeLimits(const URect& limits) {
    if (limits.left > 0) sizeLimits.left = limits.left;
    if (limits.top > 0) sizeLimits.top = limits.top;
    if (limits.right > 0) sizeLimits.right = limits.right;
    if (limits.bottom > 0) sizeLimits.bottom = limits.bottom;
    if (platformWindow) platformWindow->setSizeLimits(platformLimits(sizeLimits));
    setSize(UPoint(size.getWidth(), size.getHeight()));
}

void UWindow::cascadeWindows(const std::vector<UWindow*>* windows, const std::vector<UWindow*>* excluded) {
    const std::vector<UWindow*> list = windows ? *windows : childWindows;
    if (list.empty()) return;
    const URect desktopRect = UDesktop::getDesktopRect();
    const int32 limitRight = desktopRect.right - 100;
    const int32 limitBottom = desktopRect.bottom - 100;
    UPoint next(size.left, size.top);
    for (auto window = list.rbegin(); window != list.rend(); ++window) {
        if (excluded && std::find(excluded->begin(), excluded->end(), *window) != excluded->end()) continue;
        next = UPoint(next.x + 12, next.y + 24);
        if (next.x + (*window)->size.getWidth() > limitRight) next.x = desktopRect.left + 24;
        if (next.y + (*window)->size.getHeight() > limitBottom) next.y = desktopRect.top + 24;
        (*window)->setPosition(next);
    }
}

void UWindow::setOpacity(float value) {
    opacity = std::clamp(value, 0.0f, 1.0f);
    if (platformWindow) platformWindow->setOpacity(opacity);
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
