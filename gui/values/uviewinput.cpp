// UView: presses and releases down the tree with focus on click, hit tests,
// focus candidates, cursor and mouse queries, sibling shifting, layout
// storing and the child searches.
#include "values/uview.h"

#include "base/cmcontainer.h"
#include "base/fattributes.h"
#include "controls/ukeycode.h"
#include "controls/uscrollvalue.h"
#include "layout/ucursor.h"
#include "values/uscrollview.h"
#include "values/ucontroller.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace {

bool frameHolds(const URect& frame, const UPoint& where) { return frame.pointInside(where); }

bool isTaker(UView* child, const UPoint& where) {
    return child->isShown() && !(child->getFlags() & UView::kDisabled) && frameHolds(child->getSize(), where);
}

int32 countAncestors(const UView* view) {
    int32 depth = 0;
    for (const UView* up = view->getParent(); up; up = up->getParent()) ++depth;
    return depth;
}

// Descendants stored with the layout, breadth first.
std::vector<UView*> viewsStoredWithLayout(const UView* root) {
    std::vector<UView*> marked;
    std::deque<const std::vector<UView*>*> lists{&root->getChildren()};
    while (!lists.empty()) {
        const std::vector<UView*>* list = lists.front();
        lists.pop_front();
        for (UView* child : *list) {
            if (child->getFlags() & UView::kStoredWithLayout) marked.push_back(child);
            if (!child->getChildren().empty()) lists.push_back(&child->getChildren());
        }
    }
    return marked;
}

// A plain left click moves the focus to the child, unless it lies inside a
// focused descendant of the child.
void focusOnClick(UView* child, const UPoint& inChild) {
    UController* controller = UController::instance;
    if (!controller || controller->getMouseButtons() != 1) return;
    UView* focus = controller->getFocusView();
    if (focus == child) return;
    if (focus && child->containsView(focus)) {
        UPoint click(inChild);
        child->clientToScreen(click);
        UPoint corner;
        focus->frameToScreen(corner);
        const URect focusOnScreen(corner, focus->getSize().getWidth(), focus->getSize().getHeight());
        if (focusOnScreen.pointInside(click)) return;
    }
    controller->setFocusView(child);
}

}  // namespace

// ---- presses and releases --------------------------------------------------------------

bool UView::onMouseDown(const UPoint& where) {
    if (children.empty() || hasFlag(kDisabled)) return false;
    const std::vector<UView*> walk = children;  // a handler may change the tree
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        UView* child = *it;
        if (!isTaker(child, where)) continue;
        UPoint inChild(where);
        child->parentToClient(inChild);
        if (child->wantsFocus()) focusOnClick(child, inChild);
        if (child->containsPoint(inChild)) {
            if (child->onMouseDown(inChild)) return true;
        } else {
            UPoint inFrame(where);
            child->parentToFrame(inFrame);
            if (child->onFrameMouseDown(inFrame)) return true;
        }
    }
    return false;
}

bool UView::onMouseUp(const UPoint& where) {
    if (children.empty() || hasFlag(kDisabled)) return false;
    const std::vector<UView*> walk = children;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        UView* child = *it;
        UPoint inChild(where);
        child->parentToClient(inChild);
        if (!child->isShown() || (child->getFlags() & kDisabled) || !child->containsPoint(inChild)) continue;
        if (child->onMouseUp(inChild)) return true;
    }
    return false;
}

// The nearest ancestor that is a scroll view, any number of levels up.
static UView* nearestScrollView(const UView* view) {
    for (UView* up = view->getParent(); up; up = up->getParent())
        if (up->isTypeOf("UScrollView")) return up;
    return nullptr;
}

// A scroll view frames its content while that content has the focus.
void UView::showFocus(bool state) {
    if (UView* scrollView = nearestScrollView(this)) scrollView->showFocus(state);
}

// PgUp and PgDown page the nearest scroll view; everything else is the
// views' own.
bool UView::onKeyDown(const UKeyCode& key) {
    if (key.modifiers) return false;
    if (key.virtualKey != UKeyCode::kPageUp && key.virtualKey != UKeyCode::kPageDown) return false;
    UView* scrollView = nearestScrollView(this);
    if (!scrollView) return false;
    return static_cast<UScrollView*>(scrollView)->scrollByPage(key.virtualKey == UKeyCode::kPageDown ? 2 : -2);
}

UScrollView* UView::getScrollView() const {
    const UView* up = parent;
    for (int32 level = 0; up && level < 3; ++level, up = up->parent)
        if (up->isTypeOf("UScrollView")) return static_cast<UScrollView*>(const_cast<UView*>(up));
    return nullptr;
}

namespace {

// One axis of scrollRectVisible: the visible span [vNear, vFar) and the
// rectangle's [rNear, rFar). Answers whether the value moved; refused
// answers false and sets refused.
bool scrollAxisToShow(UValue* value, int32 step, int32 vNear, int32 vFar, int32 rNear, int32 rFar, bool align,
                      bool& refused) {
    if (!value) return false;
    if (rNear >= vNear && rFar <= vFar) return false;
    if (vNear >= rNear && vFar <= rFar) return false;
    const int32 before = value->getIntValue();
    const int32 current = step > 0 ? before * step : before;
    int32 delta, target;
    if (vNear > rNear) {
        delta = vNear - rNear;
        target = current - delta;
    } else if (vFar - vNear >= rFar - rNear && !align) {
        delta = rFar - vFar;
        target = current + delta;
    } else {
        delta = vNear - rNear;
        target = current - delta;
    }
    if (step > 0) target /= step;
    if (UScrollValue* scroll = value->isTypeOf("UScrollValue") ? static_cast<UScrollValue*>(value) : nullptr;
        scroll && scroll->getAutoScroll()) {
        const double ratio = std::abs(delta) / 50.0;
        if (!scroll->isStepDue(ratio)) {
            refused = true;
            return false;
        }
        target = scroll->getAutoScroll()->adjust(target, target > before ? 2 : 1);
    }
    value->applyIntValue(target);
    return value->getIntValue() != before;
}

}  // namespace

bool UView::scrollRectVisible(const URect& rect, bool align) {
    UView* found = nearestScrollView(this);
    if (!found) return false;
    if (found != parent && (!parent || found != parent->parent)) {
        UPoint origin;
        clientToParent(origin);
        URect inParent(rect);
        inParent.offset(origin);
        return parent->scrollRectVisible(inParent, false);
    }
    auto* scrollView = static_cast<UScrollView*>(found);
    URect visible;
    getVisibleRect(visible);
    bool refused = false;
    const bool vertical = scrollAxisToShow(scrollView->getVScrollValue(), scrollView->getVScrollStep(), visible.top,
                                           visible.bottom, rect.top, rect.bottom, align, refused);
    if (refused) return false;
    const bool horizontal = scrollAxisToShow(scrollView->getHScrollValue(), scrollView->getHScrollStep(),
                                             visible.left, visible.right, rect.left, rect.right, align, refused);
    if (refused) return false;
    const bool moved = vertical || horizontal;
    if (moved && !usesDeferredDrawing() && UController::instance) UController::instance->idle();
    return moved;
}

bool UView::scrollPointVisible(const UPoint& where) {
    return scrollRectVisible(URect(where.x, where.y, where.x, where.y), false);
}

// ---- hit tests -------------------------------------------------------------------------

UView* UView::findViewAt(const UPoint& where, bool deep) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        UView* child = *it;
        if (!child->isShown() || !frameHolds(child->size, where)) continue;
        if (!deep) return child;
        UPoint inChild(where);
        return child->findViewAt(child->parentToClient(inChild), true);
    }
    return this;
}

void UView::collectViewsAt(const UPoint& where, CmContainer* views, bool deep) {
    if (!views) return;
    views->add(this);
    for (UView* child : children) {
        if (!child->isShown() || !frameHolds(child->size, where)) continue;
        if (!deep) {
            views->add(child);
            continue;
        }
        UPoint inChild(where);
        child->collectViewsAt(child->parentToClient(inChild), views, true);
    }
}

// ---- focus, cursor and mouse -----------------------------------------------------------

bool UView::isFocus() const { return UController::instance && UController::instance->getFocusView() == this; }

bool UView::canTakeFocus() { return wantsFocus() && !hasFlag(kDisabled); }

bool UView::isFocusCandidate() {
    URect visible;
    return wantsFocus() && isShown() && !hasFlag(kDisabled) && getVisibleRect(visible);
}

void UView::setCursor(UCursor* cursor) {
    if (UController::instance)
        UController::instance->setCursor(cursor, this);
    else if (cursor)
        cursor->release();
}

void UView::getMousePosition(UPoint& out) {
    if (UController::instance) UController::instance->getMousePosition(out);
    screenToClient(out);
}

int32 UView::getSystemMouseButtons() { return UController::getSystemMouseButtons(); }

// ---- shifting siblings -------------------------------------------------------------------

namespace {

constexpr int32 kVertical = 1;
constexpr int32 kForward = 2;

// The near and far edges of a rectangle along the axis of travel.
int32& nearEdge(URect& r, int32 direction) {
    if (direction & kVertical) return (direction & kForward) ? r.top : r.bottom;
    return (direction & kForward) ? r.left : r.right;
}

int32& farEdge(URect& r, int32 direction) {
    if (direction & kVertical) return (direction & kForward) ? r.bottom : r.top;
    return (direction & kForward) ? r.right : r.left;
}

int32 edgeOf(const URect& r, int32 direction) { return nearEdge(const_cast<URect&>(r), direction); }

bool attachedToBothEdges(const UView* view, int32 direction) {
    const int16 both = (direction & kVertical) ? (UView::kAttachTop | UView::kAttachBottom)
                                               : (UView::kAttachLeft | UView::kAttachRight);
    return (view->getAttach() & both) == both;
}

// The siblings in the direction of travel, nearest first; answers whether
// any sibling meets the child's frame at all.
bool collectSiblingsInDirection(const std::vector<UView*>& list, const UView* child, std::vector<UView*>& out,
                                int32 direction) {
    const URect& r = child->getSize();
    bool touches = false;
    for (UView* sibling : list) {
        if (sibling == child) continue;
        const URect& t = sibling->getSize();
        touches = touches || r.intersects(t);
        const bool vertical = direction & kVertical;
        const bool across = vertical ? !(r.right < t.left || r.left > t.right) : !(r.bottom < t.top || r.top > t.bottom);
        if (!across) continue;
        bool ahead;
        if (vertical)
            ahead = (direction & kForward) ? t.top >= r.top : t.bottom <= r.bottom;
        else
            ahead = (direction & kForward) ? t.left >= r.left : t.right <= r.right;
        if (ahead) out.push_back(sibling);
    }
    const bool forward = direction & kForward;
    std::stable_sort(out.begin(), out.end(), [&](const UView* a, const UView* b) {
        const int32 ea = edgeOf(a->getSize(), direction);
        const int32 eb = edgeOf(b->getSize(), direction);
        return forward ? ea < eb : ea > eb;
    });
    return touches;
}

// Moves the siblings by move along the axis, nearest first. One attached to
// both edges of the axis moves only its near edge, and shields the siblings
// wholly beyond it, which stay where they are.
void shiftSiblings(UView* parent, std::vector<UView*> siblings, int32 move, int32 direction) {
    const bool forward = direction & kForward;
    while (!siblings.empty()) {
        UView* sibling = siblings.front();
        siblings.erase(siblings.begin());
        URect frame(sibling->getSize());
        if (attachedToBothEdges(sibling, direction)) {
            nearEdge(frame, direction) += move;
            const int32 far = farEdge(frame, direction);
            std::erase_if(siblings, [&](const UView* beyond) {
                const int32 edge = edgeOf(beyond->getSize(), direction);
                return forward ? edge >= far : edge <= far;
            });
        } else if (direction & kVertical) {
            frame.offset(0, move);
        } else {
            frame.offset(move, 0);
        }
        if (frame != sibling->getSize()) parent->setChildSize(sibling, frame, true);
    }
}

int32 travelSign(int32 direction) { return (direction & kForward) ? 1 : -1; }

}  // namespace

bool UView::insertViewAndShift(UView* child, int32 amount, int32 direction) {
    if (!child) return false;
    std::vector<UView*> siblings;
    if (children.empty() || !collectSiblingsInDirection(children, child, siblings, direction)) return addView(child);
    URect travelled(child->getSize());
    farEdge(travelled, direction) += travelSign(direction) * amount;
    const int32 shift = (direction & kVertical) ? travelled.getHeight() : travelled.getWidth();
    shiftSiblings(this, siblings, travelSign(direction) * shift, direction);
    addView(child);
    return true;
}

bool UView::removeViewAndShift(UView* child, int32, int32 direction) {
    if (!child) return false;
    std::vector<UView*> siblings;
    collectSiblingsInDirection(children, child, siblings, direction);
    if (siblings.empty()) return removeView(child);
    // The gap up to the nearest sibling, closed towards the child.
    const int32 gapMove = edgeOf(child->getSize(), direction) - edgeOf(siblings.front()->getSize(), direction);
    shiftSiblings(this, siblings, gapMove, direction);
    removeView(child);
    return true;
}

// ---- layout ------------------------------------------------------------------------------

bool UView::storeLayout(FAttributes* attributes) {
    if (children.empty() || !attributes) return true;
    attributes->storeObjectAttributes("FrameRect", &size);
    for (UView* view : viewsStoredWithLayout(this)) {
        auto* entry = new FAttributes;
        view->storeAttributes(entry);
        entry->setInt("View Depth", countAncestors(view));
        attributes->queueAttributes("SubViews", entry);
    }
    return true;
}

bool UView::restoreLayout(FAttributes* attributes) {
    if (children.empty()) return true;
    URect stored;
    if (!attributes || !attributes->restoreObjectAttributes("FrameRect", &stored)) return false;
    const URect current(size);
    const bool frameChanged = stored != current;
    if (frameChanged) setSize(stored, false);
    const std::vector<UView*> marked = viewsStoredWithLayout(this);
    if (attributes->queueItemCount("SubViews") == int32(marked.size())) {
        for (UView* view : marked) {
            FAttributes* entry = attributes->unqueueAttributes("SubViews");
            if (!entry) continue;
            int32 depth = 0;
            const bool depthDiffers = entry->getInt32("View Depth", depth) && depth != countAncestors(view);
            if (!depthDiffers) view->restoreAttributes(entry);
            entry->release();
            if (depthDiffers) break;
        }
    }
    if (frameChanged) setSize(current, false);
    return true;
}

// ---- child searches ------------------------------------------------------------------------

namespace {

// Depth first over the descendants, each child's descendants before the
// child; reverse walks the children last to first. Stops when visit answers true.
bool walkDescendants(const UView* root, bool reverse, const std::function<bool(UView*)>& visit) {
    const std::vector<UView*>& list = root->getChildren();
    const auto step = [&](UView* child) { return walkDescendants(child, reverse, visit) || visit(child); };
    if (reverse) return std::any_of(list.rbegin(), list.rend(), step);
    return std::any_of(list.begin(), list.end(), step);
}

UView* firstInWalk(const UView* root, bool reverse, const UView* after, const UView::ViewTest& test) {
    UView* found = nullptr;
    bool passed = after == nullptr;
    walkDescendants(root, reverse, [&](UView* view) {
        if (!passed) {
            passed = view == after;
            return false;
        }
        if (!test(view)) return false;
        found = view;
        return true;
    });
    return found;
}

}  // namespace

UView* UView::findChild(const ViewTest& test, bool deep) const {
    for (UView* child : children) {
        if (test(child)) return child;
        if (deep)
            if (UView* found = child->findChild(test, true)) return found;
    }
    return nullptr;
}

void UView::collectChildrenOfClass(const char* className, CmContainer* views, bool deep) const {
    if (!views || !className) return;
    findChild(
        [&](UView* view) {
            if (view->isTypeOf(className)) views->add(view);
            return false;
        },
        deep);
}

UView* UView::findChildWhere(const ViewTest& test) const {
    const auto found = std::find_if(children.begin(), children.end(), test);
    return found == children.end() ? nullptr : *found;
}

UView* UView::findChildWhereReverse(const ViewTest& test) const {
    const auto found = std::find_if(children.rbegin(), children.rend(), test);
    return found == children.rend() ? nullptr : *found;
}

UView* UView::findChildAfterWhere(const UView* after, const ViewTest& test) const {
    auto from = std::find(children.begin(), children.end(), after);
    if (from == children.end()) return nullptr;
    const auto found = std::find_if(from + 1, children.end(), test);
    return found == children.end() ? nullptr : *found;
}

UView* UView::findChildBeforeWhere(const UView* before, const ViewTest& test) const {
    auto from = std::find(children.rbegin(), children.rend(), before);
    if (from == children.rend()) return nullptr;
    const auto found = std::find_if(from + 1, children.rend(), test);
    return found == children.rend() ? nullptr : *found;
}

UView* UView::findDescendantWhere(const ViewTest& test) const { return firstInWalk(this, false, nullptr, test); }

UView* UView::findDescendantWhereReverse(const ViewTest& test) const { return firstInWalk(this, true, nullptr, test); }

UView* UView::findDescendantAfterWhere(const UView* after, const ViewTest& test) const {
    return firstInWalk(this, false, after, test);
}

UView* UView::findDescendantBeforeWhere(const UView* before, const ViewTest& test) const {
    return firstInWalk(this, true, before, test);
}

UView* UView::findFirstFocusCandidate() const {
    return findDescendantWhere([](UView* view) { return view->isFocusCandidate(); });
}

UView* UView::findLastFocusCandidate() const {
    return findDescendantWhereReverse([](UView* view) { return view->isFocusCandidate(); });
}
