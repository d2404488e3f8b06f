// UView: the tree, geometry, invalidation, drawing and child layout.
#include "values/uview.h"

#include <algorithm>

#include "controls/utooltipcollection.h"
#include "drawing/udrawport.h"
#include "drawing/uscheme.h"
#include "drawing/utransform2d.h"
#include "storage/uieventcollection.h"
#include "values/ucontroller.h"

namespace {

Orvanta::Point topLeft(const Orvanta::Rect& rect) { return {rect.left, rect.top}; }
Orvanta::Point negated(const Orvanta::Point& p) { return {-p.x, -p.y}; }

UPoint& shift(UPoint& p, int32 dx, int32 dy) {
    p.x += dx;
    p.y += dy;
    return p;
}

UPoint& subtract(UPoint& p, const UPoint& origin) { return shift(p, -origin.x, -origin.y); }

}  // namespace

UView::UView(const URect& frame, const char* title)
    : clientRect(0, 0, frame.getWidth(), frame.getHeight()), size(frame), title(title) {}

UView::UView(const UView& other)
    : CmObject(other),
      flags(other.flags),
      drawDevice(other.drawDevice),
      clientRect(other.clientRect),
      size(other.size),
      title(other.title),
      tooltip(other.tooltip) {
    if (drawDevice) drawDevice->incRef();
}

UView::~UView() {
    for (UView* child : children) {
        child->parent = nullptr;
        child->decRef();
    }
    children.clear();
    if (drawDevice) drawDevice->decRef();
    if (UController::instance) UController::instance->forgetView(this);
    UToolTipCollection::instance()->forget(this);
    UIEventCollection::instance()->forget(this);
    changed(kDestroyed);
}

// ---- drawing and state ----------------------------------------------------------

bool UView::draw(const URect& update) {
    if (children.empty()) return false;
    UDrawPort port(this);
    for (UView* child : children) {
        if (!child->hasFlag(kVisible)) continue;
        URect part(update);
        if (!part.intersect(child->size)) continue;
        part.offset(negated(topLeft(child->size)));
        drawChild(child, part);
    }
    return true;
}

void UView::drawChild(UView* child, const URect& rect) {
    child->drawBackground(rect);
    URect client(rect);
    client.intersect(child->clientRect);
    client.offset(negated(topLeft(child->clientRect)));
    child->draw(client);
    if (child->wantsFocus())
        child->showFocus(UController::instance && UController::instance->getFocusView() == child);
}

bool UView::drawBackground(const URect&) { return true; }

void UView::setHighlight(bool state) {
    if (hasFlag(kHighlighted) == state) return;
    setFlag(kHighlighted, state);
    invalidate();
}

void UView::setStateBit14(bool state) {
    if (hasFlag(kStateBit14) == state) return;
    setFlag(kStateBit14, state);
    invalidateFrame();
}

bool UView::setActive(bool state) {
    if (children.empty() || hasFlag(kDisabled)) return false;
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->setActive(state);
    return true;
}

bool UView::invalidateRect(const URect& rect) {
    UView* window = getWindow();
    if (!window || !isShown()) return false;
    URect visible;
    getVisibleRect(visible);
    URect inWindow(rect);
    inWindow.intersect(visible);
    UPoint offset;
    getWindowOffset(offset);
    UTransform2D(offset).transformRect(inWindow);
    return window->invalidateRect(inWindow);
}

bool UView::updateRect(const URect& rect) {
    UView* window = getWindow();
    if (!window) return false;
    URect inWindow(rect);
    UPoint offset;
    getWindowOffset(offset);
    UTransform2D(offset).transformRect(inWindow);
    return window->updateRect(inWindow);
}

bool UView::redrawRect(const URect& rect) {
    if (!isShown()) return true;
    if (usesDeferredDrawing()) {
        invalidateRect(rect);
        return true;
    }
    UDrawPort port(this);
    port.clearRect(rect);
    draw(rect);
    return true;
}

bool UView::usesDeferredDrawing() { return parent ? parent->usesDeferredDrawing() : true; }

bool UView::isShown() { return hasFlag(kVisible) && parent && parent->isShown(); }

bool UView::show() {
    if (hasFlag(kVisible)) return true;
    setFlag(kVisible, true);
    if (isInWindow()) attached(parent);
    invalidateFrame();
    return true;
}

bool UView::hide() {
    UToolTipCollection::instance()->forget(this);
    if (!hasFlag(kVisible)) return true;
    if (isInWindow()) detached(parent);
    setFlag(kVisible, false);
    invalidateFrame();
    return true;
}

// Until schemes exist a root paints with the standard white.
UBrush UView::getBackColor() { return parent ? parent->getBackColor() : UBrush(1); }

// ---- input ----------------------------------------------------------------------

bool UView::onMouseMove(const UPoint&) { return false; }
bool UView::onMouseEnter(const UPoint&) { return false; }
bool UView::onMouseLeave() { return true; }

bool UView::setEnabled(bool enabled) {
    if (hasFlag(kDisabled) == enabled) invalidateFrame();
    setFlag(kDisabled, !enabled);
    return enabled;
}

bool UView::onKeyUp(const UKeyCode&) { return false; }
bool UView::wantsFocus() { return hasFlag(kWantsFocus); }
void UView::onFocus() {}
void UView::onFocusLost() {}
void UView::onIdle(int32) {}
bool UView::dragEnter(const UPoint&, CmObject*) { return false; }
bool UView::dragLeave() { return false; }
bool UView::acceptsDrag() { return true; }
int32 UView::drop(const UPoint&, CmObject*) { return 0; }

// ---- the tree -------------------------------------------------------------------

bool UView::addView(UView* child) { return insertView(countChildren(), child); }

bool UView::insertView(int32 index, UView* child) {
    if (!child || index < 0 || index > countChildren()) return false;
    children.insert(children.begin() + index, child);
    child->parent = this;
    child->updateClientRect();
    if (isShown()) {
        child->attached(this);
        invalidateRect(child->size);
    }
    return true;
}

bool UView::removeView(UView* child) {
    auto at = std::find(children.begin(), children.end(), child);
    if (at == children.end()) return false;
    if (isShown()) {
        child->detached(this);
        invalidateRect(child->size);
    }
    children.erase(at);
    child->parent = nullptr;
    return true;
}

void UView::removeAllViews() {
    while (!children.empty()) {
        UView* child = children.front();
        removeView(child);
        child->decRef();
    }
}

bool UView::containsView(const UView* view) const {
    for (const UView* child : children)
        if (child == view || child->containsView(view)) return true;
    return false;
}

bool UView::bringToFront(UView* child) {
    auto at = std::find(children.begin(), children.end(), child);
    if (at == children.end()) return false;
    std::rotate(at, at + 1, children.end());
    return true;
}

bool UView::sendToBack(UView* child) {
    auto at = std::find(children.begin(), children.end(), child);
    if (at == children.end()) return false;
    std::rotate(children.begin(), at, at + 1);
    return true;
}

void UView::setTitle(const char* text) { title = text; }
void UView::getTooltip(FString& out) const { out = tooltip; }
bool UView::hasTooltip() const { return !tooltip.isEmpty(); }

int32 UView::indexOfChild(const UView* child) const {
    auto at = std::find(children.begin(), children.end(), child);
    return child && at != children.end() ? int32(at - children.begin()) : -1;
}

UView* UView::nextChild(const UView* child) const {
    int32 index = indexOfChild(child);
    return index >= 0 && index + 1 < countChildren() ? children[size_t(index + 1)] : nullptr;
}

UView* UView::previousChild(const UView* child) const {
    int32 index = indexOfChild(child);
    return index > 0 ? children[size_t(index - 1)] : nullptr;
}

bool UView::isDescendantOf(const UView* view) const {
    for (const UView* up = parent; up; up = up->parent)
        if (up == view) return true;
    return false;
}

int32 UView::getTreeDepth() const {
    int32 depth = 0;
    for (const UView* up = parent; up; up = up->parent) ++depth;
    return depth;
}

UView* UView::findAncestorOfClass(const char* className) const {
    for (UView* up = parent; up; up = up->parent)
        if (up->isExactType(className)) return up;
    return nullptr;
}

// ---- size and layout --------------------------------------------------------------

bool UView::setSize(const URect& frame, bool invalidate) {
    if (frame == size) return true;
    const URect oldClient(clientRect);
    const bool moved = frame.left != size.left || frame.top != size.top;
    if (parent && invalidate) {
        if (moved) {
            parent->invalidateRect(size);
            parent->invalidateRect(frame);
        } else {
            const URect& old = size;
            URect a, b;
            if (old.right >= frame.right && old.bottom >= frame.bottom) {
                a = URect(frame.right, old.top, old.right, old.bottom);
                b = URect(old.left, frame.bottom, frame.right, old.bottom);
            }
            if (old.right <= frame.right && old.bottom <= frame.bottom) {
                a = URect(old.right, old.top, frame.right, frame.bottom);
                b = URect(old.left, old.bottom, old.right, frame.bottom);
            }
            if (old.right >= frame.right && old.bottom <= frame.bottom) {
                a = URect(frame.right, old.top, old.right, old.bottom);
                b = URect(old.left, old.bottom, frame.right, frame.bottom);
            }
            if (old.right <= frame.right && old.bottom >= frame.bottom) {
                a = URect(old.right, old.top, frame.right, frame.bottom);
                b = URect(old.left, frame.bottom, old.right, old.bottom);
            }
            // The border moves with the edge, so it is redrawn too.
            if (!a.isEmpty()) {
                a.left -= (old.getWidth() - oldClient.right) + 1;
                parent->invalidateRect(a);
            }
            if (!b.isEmpty()) {
                b.top -= (old.getHeight() - oldClient.bottom) + 1;
                parent->invalidateRect(b);
            }
        }
    }
    size = frame;
    updateClientRect();
    resizeChildren(oldClient);
    if (moved) onMoved();
    return true;
}

bool UView::onMoved() {
    for (UView* child : children) child->onMoved();
    return true;
}

bool UView::resizeChildren(const URect& oldClient) {
    if (!children.empty() && !hasFlag(kNoChildLayout)) {
        const int32 dw = clientRect.getWidth() - oldClient.getWidth();
        const int32 dh = clientRect.getHeight() - oldClient.getHeight();
        // Copied: a child's layout may change the list.
        const std::vector<UView*> laidOut(children);
        for (UView* child : laidOut) {
            if (!(child->flags & (kAttachAll | kRelayoutAlways))) continue;
            URect frame(child->size);
            if (child->hasFlag(kAttachRight)) {
                frame.right += dw;
                if (!child->hasFlag(kAttachLeft)) frame.left += dw;
            }
            if (child->hasFlag(kAttachBottom)) {
                frame.bottom += dh;
                if (!child->hasFlag(kAttachTop)) frame.top += dh;
            }
            if (frame != child->size)
                child->setSize(frame, child->hasFlag(kVisible));
            else if (child->hasFlag(kRelayoutAlways))
                child->resizeChildren(child->clientRect);
        }
    }
    changed(kChildrenLaidOut);
    return true;
}

bool UView::setChildSize(UView* child, const URect& frame, bool invalidate) {
    child->setSize(frame, invalidate);
    return true;
}

void UView::sizeToChildren(int32 horizontalMargin, int32 verticalMargin) {
    if (children.empty()) return;
    URect united(30000, 30000, -30000, -30000);
    for (const UView* child : children) {
        united.left = std::min(united.left, child->size.left);
        united.top = std::min(united.top, child->size.top);
        united.right = std::max(united.right, child->size.right);
        united.bottom = std::max(united.bottom, child->size.bottom);
    }
    URect frame(size);
    if (verticalMargin >= 0)
        frame.bottom = frame.top + united.bottom + verticalMargin + (size.getHeight() - clientRect.getHeight());
    if (horizontalMargin >= 0)
        frame.right = frame.left + united.right + horizontalMargin + (size.getWidth() - clientRect.getWidth());
    if (frame == size) return;
    if (parent)
        parent->setChildSize(this, frame, isShown());
    else
        setSize(frame, false);
}

void UView::syncBounds() {}

void UView::updateClientRect() { clientRect = URect(0, 0, size.getWidth(), size.getHeight()); }

bool UView::containsPoint(const UPoint& where) {
    return URect(0, 0, clientRect.getWidth(), clientRect.getHeight()).pointInside(where);
}

UView* UView::getWindow() { return parent ? parent->getWindow() : nullptr; }

UScheme* UView::getScheme() { return parent ? parent->getScheme() : UScheme::getCurrent(); }

bool UView::isInWindow() { return parent && parent->isInWindow(); }

bool UView::hasNativeWindow() { return parent && parent->hasNativeWindow(); }

void UView::enableChildren(bool enabled) {
    for (UView* child : children) {
        if (child->isTypeOf("UControl"))
            child->setEnabled(enabled);
        else
            child->enableChildren(enabled);
    }
}

void UView::setDrawDevice(UDrawDevice* device) {
    if (device) device->incRef();
    if (drawDevice) drawDevice->decRef();
    drawDevice = device;
}

UDrawDevice* UView::getDrawDevice(UPoint& origin) {
    if (drawDevice) {
        drawDevice->incRef();
        return drawDevice;
    }
    if (!parent) return nullptr;
    UPoint position;
    clientToParent(position);
    origin.x += position.x;
    origin.y += position.y;
    return parent->getDrawDevice(origin);
}

bool UView::onFrameMouseDown(const UPoint&) { return false; }

bool UView::getWindowOffset(UPoint& offset) {
    if (parent) parent->getWindowOffset(offset);
    offset.x += clientRect.left + size.left;
    offset.y += clientRect.top + size.top;
    return true;
}

bool UView::detached(UView*) {
    if (hasTooltip()) UToolTipCollection::instance()->forget(this);
    if (children.empty()) return false;
    for (UView* child : children)
        if (child->isShown()) child->detached(this);
    return true;
}

bool UView::attached(UView*) {
    if (children.empty()) return false;
    for (UView* child : children)
        if (child->isShown()) child->attached(this);
    return true;
}

// ---- geometry -----------------------------------------------------------------------

void UView::getClientBounds(URect& out) const { out = URect(0, 0, clientRect.getWidth(), clientRect.getHeight()); }

void UView::getSizeBounds(URect& out) const { out = URect(0, 0, size.getWidth(), size.getHeight()); }

void UView::setAttach(int16 edges) { flags = (flags & ~uint32(kAttachAll)) | (uint32(edges) & kAttachAll); }

UPoint& UView::parentToClient(UPoint& p) const {
    return shift(p, -(size.left + clientRect.left), -(size.top + clientRect.top));
}

UPoint& UView::clientToParent(UPoint& p) const {
    return shift(p, clientRect.left + size.left, clientRect.top + size.top);
}

UPoint& UView::parentToFrame(UPoint& p) const { return shift(p, -size.left, -size.top); }

UPoint& UView::frameToParent(UPoint& p) const { return shift(p, size.left, size.top); }

UPoint& UView::clientToWindow(UPoint& p) {
    getWindowOffset(p);
    return p;
}

UPoint& UView::windowToClient(UPoint& p) {
    UPoint origin;
    return subtract(p, clientToWindow(origin));
}

UPoint& UView::frameToWindow(UPoint& p) {
    getWindowOffset(p);
    return shift(p, -clientRect.left, -clientRect.top);
}

UPoint& UView::windowToFrame(UPoint& p) {
    UPoint origin;
    return subtract(p, frameToWindow(origin));
}

UPoint& UView::clientToScreen(UPoint& p) {
    getWindowOffset(p);
    // No native content views yet: the window's own frame places it.
    if (UView* window = getWindow(); window && window != this) window->clientToParent(p);
    return p;
}

UPoint& UView::screenToClient(UPoint& p) {
    UPoint origin;
    return subtract(p, clientToScreen(origin));
}

UPoint& UView::frameToScreen(UPoint& p) {
    clientToScreen(p);
    return shift(p, -clientRect.left, -clientRect.top);
}

UPoint& UView::screenToFrame(UPoint& p) {
    UPoint origin;
    return subtract(p, frameToScreen(origin));
}

// ---- invalidation helpers -------------------------------------------------------------

void UView::invalidate() { invalidateRect(URect(0, 0, clientRect.getWidth(), clientRect.getHeight())); }

bool UView::invalidateFrame() { return parent && parent->invalidateRect(size); }

void UView::redraw() {
    URect visible;
    if (getVisibleRect(visible)) redrawRect(visible);
}

Orvanta::Point UView::clipToAncestors(URect& rect) const {
    Orvanta::Point added;
    for (const UView* up = parent; up; up = up->parent) {
        rect.offset(topLeft(up->clientRect));
        rect.intersect(up->clientRect);
        rect.offset(topLeft(up->size));
        added.x += up->clientRect.left + up->size.left;
        added.y += up->clientRect.top + up->size.top;
    }
    return added;
}

bool UView::getVisibleRect(URect& out) const {
    out = clientRect;
    out.offset(topLeft(size));
    out.offset(negated(clipToAncestors(out)));
    out.offset(negated(topLeft(size)));
    out.offset(negated(topLeft(clientRect)));
    return !out.isEmpty();
}

bool UView::getVisibleFrameRect(URect& out) const {
    out = size;
    out.offset(negated(clipToAncestors(out)));
    out.offset(negated(topLeft(size)));
    return !out.isEmpty();
}

void UView::setWantsIdle(bool wants) {
    if (UController::instance) UController::instance->setWantsIdle(this, wants);
}
