// Edge scrolling during drags.
#include "values/uscroller.h"

#include "controls/uscrollvalue.h"
#include "services/fdependencies.h"
#include "values/uscrollview.h"

void UScroller::reset() {
    hDelta = vDelta = 0;
    hStart = vStart = -1;
    scrollView = nullptr;
}

bool UScroller::computeAxis(UValue* value, int32 step, int32 vNear, int32 vFar, int32 mNear, int32 mFar,
                            int32& delta) {
    if (!value || (vNear <= mNear && vFar >= mFar)) return true;
    const int32 current = step > 0 ? value->getIntValue() * step : value->getIntValue();
    int32 distance, target;
    if (vNear <= mNear) {
        distance = mFar - vFar;
        target = current + distance;
    } else {
        distance = vNear - mNear;
        target = current - distance;
    }
    if (step > 0) target = (target + step / 2) / step;
    if (auto* scroll = value->isTypeOf("UScrollValue") ? static_cast<UScrollValue*>(value) : nullptr;
        scroll && scroll->getAutoScroll()) {
        if (!scroll->isStepDue(double(distance) / double(edgeWidth))) return false;
        target = scroll->getAutoScroll()->adjust(target, target > current ? 2 : 1);
    }
    delta = value->limitValue(target) - value->getIntValue();
    return true;
}

bool UScroller::computeScroll(UView* view) {
    scrollView = nullptr;
    hDelta = vDelta = 0;
    for (; view; view = view->getParent() ? view->getParent()->getParent() : nullptr) {
        UView* parent = view->getParent();
        if (!parent) return false;
        if (parent->isTypeOf("UScrollView")) {
            scrollView = static_cast<UScrollView*>(parent);
        } else if (parent->getParent() && parent->getParent()->isTypeOf("UScrollView")) {
            scrollView = static_cast<UScrollView*>(parent->getParent());
        }
        if (scrollView) break;
    }
    if (!scrollView) return false;
    URect visible;
    view->getVisibleRect(visible);
    UPoint mouse;
    view->getMousePosition(mouse);
    const URect reach(mouse.x - edgeWidth, mouse.y - edgeWidth, mouse.x + edgeWidth, mouse.y + edgeWidth);
    if (!computeAxis(scrollView->getVScrollValue(), scrollView->getVScrollStep(), visible.top, visible.bottom,
                     reach.top, reach.bottom, vDelta))
        return false;
    if (!computeAxis(scrollView->getHScrollValue(), scrollView->getHScrollStep(), visible.left, visible.right,
                     reach.left, reach.right, hDelta))
        return false;
    return hDelta != 0 || vDelta != 0;
}

void UScroller::applyScroll() {
    if (!scrollView) return;
    if (UValue* value = scrollView->getHScrollValue(); hDelta && value) {
        if (hStart == -1) hStart = value->getIntValue();
        value->applyIntValue(value->getIntValue() + hDelta);
    }
    if (UValue* value = scrollView->getVScrollValue(); vDelta && value) {
        if (vStart == -1) vStart = value->getIntValue();
        value->applyIntValue(value->getIntValue() + vDelta);
    }
    if (FDependencies* dependencies = FDependencies::instance()) dependencies->processDeferredChanges(nullptr);
}
