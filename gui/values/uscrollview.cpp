// Scroll views: parts, bars, ranges, scrolling and its repaint, the wheel
// and the middle-button drag; and their clip view.
#include "values/uscrollview.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "controls/ucontrol.h"
#include "controls/ukeycode.h"
#include "controls/uscrollvalue.h"
#include "drawing/udrawport.h"
#include "layout/ucursor.h"
#include "values/ucontroller.h"
#include "windows/uwindow.h"

#include <algorithm>

namespace {

UScrollView::SchemeHooks gSchemeHooks;

constexpr int32 kScrollBarWidthMetric = 6;
constexpr int32 kHeaderHeightMetric = 15;
constexpr int32 kHorizontalBarAttach = UView::kAttachLeft | UView::kAttachRight | UView::kAttachBottom;
constexpr int32 kVerticalBarAttach = UView::kAttachTop | UView::kAttachRight | UView::kAttachBottom;
// The drag cursor of the middle button.
constexpr int32 kDragCursor = 5;
// Bars beside inset views narrower than this give their room to the views.
constexpr int32 kNarrowBar = 60;

int32 metric(int32 index, int32 fallback) { return gSchemeHooks.metric ? gSchemeHooks.metric(index) : fallback; }

UScrollValue* asScrollValue(UValue* value) {
    return value && value->isTypeOf("UScrollValue") ? static_cast<UScrollValue*>(value) : nullptr;
}

UWindow* windowOf(UView* view) {
    UView* root = view->getWindow();
    return root && root->isTypeOf("UWindow") ? static_cast<UWindow*>(root) : nullptr;
}

// One axis of the ranges: the extents in pixels, the step, the value.
void updateAxis(UValue* value, int32 visible, int32 total, int32 step) {
    if (!value) return;
    if (step > 0) {
        visible /= step;
        total = (total + step - 1) / step;
    }
    visible = std::max(visible, 1);
    total = std::max(total, 1);
    if (UScrollValue* scroll = asScrollValue(value)) {
        scroll->setLineStep(step > 0 ? 1 : visible / 5);
        scroll->setPageStep(visible - visible / 10);
        scroll->setVisibleAmount(std::min(visible, total));
        scroll->setMax(total - scroll->getVisibleAmount());
    } else {
        value->setMax(total > visible ? total - visible : 0);
    }
}

}  // namespace

void UScrollView::setSchemeHooks(const SchemeHooks& hooks) { gSchemeHooks = hooks; }

int32 UScrollView::scrollBarWidth() { return metric(kScrollBarWidthMetric, 15); }

// ---- construction ----------------------------------------------------------------------

UScrollView::UScrollView() { barInsets = URect(0, 0, 0, 0); }

UScrollView::UScrollView(const URect& frame, int64 style, UView* content, int32 header)
    : UView(frame, ""),
      style(style),
      contentView(content),
      headerHeight(header == -1 ? metric(kHeaderHeightMetric, 18) : header) {
    updateClientRect();
    clipView = new UScrollClient(getClipRect(), UBrush(1));
    if (contentView) clipView->addView(contentView);
    addView(clipView);
    hScrollValue = new UScrollValue;
    vScrollValue = new UScrollValue;
    hScrollValue->addDependent(this);
    vScrollValue->addDependent(this);
    if (has(kHasHScrollBar)) createBar(true);
    if (has(kHasVScrollBar)) createBar(false);
    updateLayout();
}

UScrollView::~UScrollView() {
    for (UValue* value : {hScrollValue, vScrollValue}) {
        if (!value) continue;
        value->removeDependent(this);
        value->release();
    }
    if (headerView) headerView->release();
}

int32 UScrollView::border() const {
    if (has(kThickBorder)) return 2;
    return has(kThinBorder) ? 1 : 0;
}

void UScrollView::updateClientRect() {
    const int32 b = border();
    clientRect = URect(b, b, size.getWidth() - b, size.getHeight() - b);
}

// ---- parts -------------------------------------------------------------------------------

bool UScrollView::setContentView(UView* view) {
    if (contentView && clipView) clipView->removeView(contentView);
    contentView = view;
    if (contentView && clipView) clipView->addView(contentView);
    updateLayout();
    return true;
}

bool UScrollView::setHeaderView(UView* view) {
    if (!has(kHasHeader)) return false;
    if (headerView) {
        removeView(headerView);
        headerView->release();
    }
    headerView = view;
    if (headerView) {
        headerView->incRef();  // the child list holds its own
        addView(headerView);
    }
    return true;
}

void UScrollView::setHeaderHeight(int32 height) {
    headerHeight = height;
    if (clipView) setChildSize(clipView, getClipRect(), true);
    updateLayout();
    if (vScrollBar) placeBar(vScrollBar, getVScrollBarRect());
}

void UScrollView::swapValue(UValue*& slot, UValue* value, UView* bar) {
    if (value == slot) return;
    if (slot) {
        slot->removeDependent(this);
        slot->release();
    }
    slot = value;
    if (slot) {
        slot->incRef();
        slot->addDependent(this);
    }
    (void)bar;  // the scheme's bars bind to their value when they are made
    updateLayout();
}

void UScrollView::setHScrollValue(UValue* value) { swapValue(hScrollValue, value, hScrollBar); }

void UScrollView::setVScrollValue(UValue* value) { swapValue(vScrollValue, value, vScrollBar); }

bool UScrollView::setScrollSteps(int32 h, int32 v) {
    hStep = h;
    vStep = v;
    updateLayout();
    return true;
}

void UScrollView::setWheelDistances(int32 h, int32 v) {
    hWheelDistance = h;
    vWheelDistance = v;
}

void UScrollView::setHScrollBarInsets(int32 left, int32 right) {
    if (left > -2) barInsets.left = left;
    if (right > -2) barInsets.right = right;
    if (hScrollBar) placeBar(hScrollBar, getHScrollBarRect());
    updateLayout();
}

void UScrollView::setVScrollBarInsets(int32 top, int32 bottom) {
    if (top > -2) barInsets.top = top;
    if (bottom > -2) barInsets.bottom = bottom;
    if (vScrollBar) placeBar(vScrollBar, getVScrollBarRect());
    updateLayout();
}

// ---- bars --------------------------------------------------------------------------------

void UScrollView::createBar(bool horizontal) {
    UValue* value = horizontal ? hScrollValue : vScrollValue;
    if (value) value->setMax(10);
    const URect frame = horizontal ? getHScrollBarRect() : getVScrollBarRect();
    UView* bar = gSchemeHooks.createScrollBar ? gSchemeHooks.createScrollBar(frame, horizontal ? 0 : 1, value)
                                              : new UControl(frame, nullptr);
    bar->setAttach(int16(horizontal ? kHorizontalBarAttach : kVerticalBarAttach));
    addView(bar);
    (horizontal ? hScrollBar : vScrollBar) = bar;
}

void UScrollView::placeBar(UView* bar, URect frame) {
    if (has(kHideInsetViews)) fitInsetViews(frame, bar == hScrollBar);
    setChildSize(bar, frame, true);
}

// Views in the insets beside a bar are hidden while the bar is narrow, and
// the bar takes their room.
void UScrollView::fitInsetViews(URect& frame, bool horizontal) {
    const auto extent = [&] { return horizontal ? frame.getWidth() : frame.getHeight(); };
    const auto fit = [&](int32 from, int32 to, bool narrow) {
        for (UView* child : children) {
            if (child == clipView || child == hScrollBar || child == vScrollBar) continue;
            const int32 edge = horizontal ? child->getSize().left : child->getSize().top;
            if (edge < from || edge >= to) continue;
            if (narrow && child->isShown()) child->hide();
            if (!narrow && !(child->getFlags() & kVisible)) child->show();
        }
    };
    const int32 nearInset = horizontal ? barInsets.left : barInsets.top;
    const int32 farInset = horizontal ? barInsets.right : barInsets.bottom;
    if (nearInset >= 1) {
        const bool narrow = extent() < kNarrowBar;
        fit(0, nearInset, narrow);
        if (narrow) (horizontal ? frame.left : frame.top) = 0;
    }
    if (farInset >= 1) {
        const bool narrow = extent() < kNarrowBar;
        const int32 farEdge = horizontal ? frame.right : frame.bottom;
        fit(farEdge, farEdge + farInset, narrow);
        if (narrow) (horizontal ? frame.right : frame.bottom) += farInset;
    }
}

bool UScrollView::setStyle(int64 bits) {
    style |= bits;
    bool created = false;
    if ((bits & kHasHScrollBar) && !hScrollBar) {
        createBar(true);
        if (vScrollBar) placeBar(vScrollBar, getVScrollBarRect());
        created = true;
    }
    if ((bits & kHasVScrollBar) && !vScrollBar) {
        createBar(false);
        if (hScrollBar) placeBar(hScrollBar, getHScrollBarRect());
        created = true;
    }
    if (created && clipView) {
        setChildSize(clipView, getClipRect(), true);
        updateScrollValues();
    }
    if (bits == kHideInsetViews) {
        if (hScrollBar) placeBar(hScrollBar, getHScrollBarRect());
        if (vScrollBar) placeBar(vScrollBar, getVScrollBarRect());
    }
    return created;
}

bool UScrollView::removeBar(bool horizontal, URect& contentFrame) {
    UView*& bar = horizontal ? hScrollBar : vScrollBar;
    if (!bar) return false;
    if (UValue* value = horizontal ? hScrollValue : vScrollValue) value->setIntValue(0);
    if (horizontal)
        contentFrame.offset(-contentFrame.left, 0);
    else
        contentFrame.offset(0, -contentFrame.top);
    removeView(bar);
    bar->release();
    bar = nullptr;
    if (UView* other = horizontal ? vScrollBar : hScrollBar)
        placeBar(other, horizontal ? getVScrollBarRect() : getHScrollBarRect());
    return true;
}

bool UScrollView::clearStyle(int64 bits) {
    style &= ~bits;
    URect contentFrame = contentView ? contentView->getSize() : URect();
    bool removed = false;
    if (bits & kHasHScrollBar) removed = removeBar(true, contentFrame) || removed;
    if (bits & kHasVScrollBar) removed = removeBar(false, contentFrame) || removed;
    if (!removed) return false;
    const URect clip = getClipRect();
    if (clipView) setChildSize(clipView, clip, true);
    if (contentView) {
        contentFrame.right = std::max(contentFrame.right, contentFrame.left + clip.getWidth());
        contentFrame.bottom = std::max(contentFrame.bottom, contentFrame.top + clip.getHeight());
        contentView->setSize(contentFrame, true);
        lastHOffset = -contentFrame.left;
        lastVOffset = -contentFrame.top;
    }
    updateScrollValues();
    return true;
}

// ---- geometry ------------------------------------------------------------------------------

URect UScrollView::getClipRect() const {
    const int32 sb = scrollBarWidth();
    const int32 w = clientRect.getWidth();
    const int32 h = clientRect.getHeight();
    return URect(0, has(kHasHeader) ? headerHeight : 0, has(kHasVScrollBar) ? w - sb : w,
                 has(kHasHScrollBar) ? h - sb : h);
}

URect UScrollView::getHScrollBarRect() const {
    const int32 sb = scrollBarWidth();
    const int32 w = clientRect.getWidth();
    const int32 h = clientRect.getHeight();
    URect r(barInsets.left > 0 ? barInsets.left : 0, has(kHasHScrollBar) ? h - sb : h, w, h);
    if (has(kHasVScrollBar) || growBoxOverlap) r.right -= sb;
    if (barInsets.right > 0) r.right -= barInsets.right;
    return r;
}

URect UScrollView::getVScrollBarRect() const {
    const int32 sb = scrollBarWidth();
    const int32 w = clientRect.getWidth();
    const int32 h = clientRect.getHeight();
    URect r(has(kHasVScrollBar) ? w - sb : w, has(kHasHeader) ? headerHeight : 0, w, h);
    if (barInsets.top > 0) r.top += barInsets.top;
    if (has(kHasHScrollBar) || growBoxOverlap) r.bottom -= sb;
    if (barInsets.bottom > 0) r.bottom -= barInsets.bottom;
    return r;
}

int32 UScrollView::getClipWidth() const { return clipView ? clipView->getSize().getWidth() : 0; }

int32 UScrollView::getClipHeight() const { return clipView ? clipView->getSize().getHeight() : 0; }

void UScrollView::updateScrollValues() {
    if (!clipView || !contentView) return;
    if (!has(kFixedHRange))
        updateAxis(hScrollValue, clipView->getWidth(), contentView->getSize().getWidth(), hStep);
    if (!has(kFixedVRange))
        updateAxis(vScrollValue, clipView->getHeight(), contentView->getSize().getHeight(), vStep);
}

void UScrollView::updateLayout() {
    if (!contentView || !clipView) return;
    int64 add = 0, remove = 0;
    const int32 clipW = getClipWidth(), contentW = contentView->getSize().getWidth();
    const int32 clipH = getClipHeight(), contentH = contentView->getSize().getHeight();
    if (has(kAutoHScrollBar)) {
        if (contentW - clipW > kAutoBarHysteresis && !hScrollBar) add |= kHasHScrollBar;
        if (clipW >= contentW && hScrollBar) remove |= kHasHScrollBar;
    }
    if (has(kAutoVScrollBar)) {
        if (contentH - clipH > kAutoBarHysteresis && !vScrollBar) add |= kHasVScrollBar;
        if (clipH >= contentH && vScrollBar) remove |= kHasVScrollBar;
    }
    if (add && setStyle(add)) return;
    if (remove && clearStyle(remove)) return;
    updateScrollValues();
}

// ---- positions -----------------------------------------------------------------------------

void UScrollView::setHScrollPosition(int32 position) {
    if (hScrollValue) hScrollValue->setIntValue(position);
}

void UScrollView::setVScrollPosition(int32 position) {
    if (vScrollValue) vScrollValue->setIntValue(position);
}

int32 UScrollView::getHScrollPosition() const { return hScrollValue ? hScrollValue->getIntValue() : 0; }

int32 UScrollView::getVScrollPosition() const { return vScrollValue ? vScrollValue->getIntValue() : 0; }

bool UScrollView::scrollBy(int32 direction, bool page) {
    UValue* value = nullptr;
    if (direction == 1 || direction == -1) value = hScrollValue;
    if (direction == 2 || direction == -2) value = vScrollValue;
    UScrollValue* scroll = asScrollValue(value);
    if (!scroll) return false;
    const int32 step = page ? scroll->getPageStep() : scroll->getLineStep();
    scroll->setIntValue(scroll->getIntValue() + (direction > 0 ? step : -step));
    return true;
}

bool UScrollView::scrollByPage(int32 direction) { return scrollBy(direction, true); }

bool UScrollView::scrollByLine(int32 direction) { return scrollBy(direction, false); }

void UScrollView::setBackgroundBrush(const UBrush& brush) {
    if (clipView) clipView->setBackground(brush);
}

UBrush UScrollView::getContentBackColor() { return clipView ? clipView->getBackColor() : getBackColor(); }

bool UScrollView::hitsContent(UPoint& where) {
    if (!contentView || !clipView) return false;
    clipView->parentToClient(where);
    contentView->parentToClient(where);
    return contentView->containsPoint(where);
}

// ---- scrolling -----------------------------------------------------------------------------

void UScrollView::update(CmObject* changedObject, int32 code) {
    UView::update(changedObject, code);
    if (!contentView) return;
    const URect frame = contentView->getSize();
    int32 dx = 0, dy = 0;
    if (hScrollValue && hScrollValue->getIntValue() != lastHOffset) {
        const int32 value = hScrollValue->getIntValue();
        lastHOffset = value;
        dx = (hStep > 0 ? value * hStep : value) + frame.left;
    }
    if (vScrollValue && vScrollValue->getIntValue() != lastVOffset) {
        const int32 value = vScrollValue->getIntValue();
        lastVOffset = value;
        dy = (vStep > 0 ? value * vStep : value) + frame.top;
    }
    if (dx || dy) {
        if (dx && headerView && has(kHeaderFollowsH)) {
            URect header = headerView->getSize();
            header.offset(-dx, 0);
            headerView->setSize(header, false);
            headerView->invalidate();
        }
        URect moved(frame);
        moved.offset(-dx, -dy);
        contentView->setSize(moved, false);
        if (windowOf(this) && isShown()) repaintClip(dx, dy);
    }
    if (UController::instance)
        FMessenger::instance()->postMessage(UController::instance, new FMessage("triggerMouseMove"), false);
}

void UScrollView::repaintClip(int32 dx, int32 dy) {
    UWindow* window = windowOf(this);
    if (window->isBusy() || has(kInvalidateOnScroll)) {
        clipView->invalidate();
        return;
    }
    URect overlap(clipView->getSize());
    URect shifted(overlap);
    shifted.offset(dx, dy);
    if (!overlap.intersect(shifted)) {
        // A jump beyond the visible area: all of it anew.
        if (has(kOpaqueContent))
            clipView->invalidate();
        else
            clipView->redrawRect(URect(0, 0, clipView->getWidth(), clipView->getHeight()));
        return;
    }
    URect visible;
    if (!clipView->getVisibleRect(visible)) return;
    UDrawPort port(clipView);
    port.scrollRect(visible, UPoint(-dx, -dy));
}

// ---- messages and input --------------------------------------------------------------------

int32 UScrollView::wheelStep(bool vertical) const {
    const int32 distance = vertical ? vWheelDistance : hWheelDistance;
    const int32 step = vertical ? vStep : hStep;
    if (distance > 0) return step > 0 ? distance / step : distance;
    int32 visible = vertical ? getClipHeight() : getClipWidth();
    if (step > 0) visible /= step;
    // The derived horizontal step runs the other way.
    return vertical ? visible / 5 : -(visible / 5);
}

int32 UScrollView::receiveMessage(FMessage* message) {
    if (!message) return 0;
    if (message->hasId("Wheel")) {
        const int32 modifiers = UController::instance ? UController::instance->getKeyModifiers() : 0;
        bool vertical = !(modifiers & (UKeyCode::kShift | UKeyCode::kCommand)) && !has(kWheelScrollsH) &&
                        message->intValue("Axis") != 2;
        if (vertical && !vScrollValue) vertical = false;
        UValue* value = vertical ? vScrollValue : hScrollValue;
        if (!value) return 1;
        const int64 distance = message->intValue("Distance");
        const int64 target = int64(value->getIntValue()) - int64(wheelStep(vertical)) * distance;
        value->applyIntValue(int32(std::clamp<int64>(target, INT32_MIN, INT32_MAX)));
        return 1;
    }
    if (!contentView || message->hasId("ContextMenu")) return 0;
    return contentView->receiveMessage(message);
}

bool UScrollView::redrawRect(const URect& rect) {
    if (!isShown()) return true;
    if (usesDeferredDrawing()) {
        invalidateRect(rect);
        return true;
    }
    UDrawPort port(this);
    if (!has(kOpaqueContent)) {
        port.setBrush(clipView ? clipView->getBackColor() : getBackColor());
        port.fillRect(rect);
    }
    draw(rect);
    return true;
}

bool UScrollView::onMouseDown(const UPoint& where) {
    if (!UController::instance || !(UController::instance->getMouseButtons() & 2)) return UView::onMouseDown(where);
    if (!windowOf(this)) return false;
    dragWithMiddleButton(where);
    return true;
}

void UScrollView::dragWithMiddleButton(const UPoint& start) {
    UController* controller = UController::instance;
    UWindow* window = windowOf(this);
    const CmOwned<FMessage> willScroll(new FMessage("WillScroll"));
    window->receiveMessage(willScroll.get());
    const int32 v0 = getVScrollPosition();
    const int32 h0 = getHScrollPosition();
    UCursor* previous = controller->getCursor();
    if (previous) previous->incRef();
    CmObject* previousOwner = nullptr;
    UCursor* drag = UCursor::getCursor(kDragCursor);
    drag->incRef();
    controller->setCursor(drag, this);
    UPoint last(start);
    for (;;) {
        UPoint now;
        getMousePosition(now);
        if (now.x != last.x || now.y != last.y) {
            if (vScrollValue) vScrollValue->applyIntValue(start.y - now.y + v0);
            if (hScrollValue) hScrollValue->applyIntValue(start.x - now.x + h0);
            last = now;
        }
        if (!controller->stillDown() || !controller->idle()) break;
    }
    controller->setCursor(previous, previousOwner);
    const CmOwned<FMessage> done(new FMessage("ScrollDone"));
    window->receiveMessage(done.get());
}

bool UScrollView::resizeChildren(const URect& oldClient) {
    UView::resizeChildren(oldClient);
    UWindow* window = windowOf(this);
    if (!window) {
        updateLayout();
        return true;
    }
    const bool wasBusy = window->isBusy();
    window->setBusy(true);
    updateLayout();
    if (hScrollBar) placeBar(hScrollBar, getHScrollBarRect());
    if (vScrollBar) placeBar(vScrollBar, getVScrollBarRect());
    if (hScrollBar && vScrollBar) {
        const int32 sb = scrollBarWidth();
        const int32 w = clientRect.getWidth(), h = clientRect.getHeight();
        invalidateRect(URect(w - sb, h - sb, w, h));
    }
    window->setBusy(wasBusy);
    return true;
}

// ---- the clip view ------------------------------------------------------------------------

UScrollClient::UScrollClient(const URect& frame, const UBrush& background)
    : UView(frame, ""), background(background) {
    setAttach(int16(kAttachAll));
}

UScrollView* UScrollClient::scrollView() const {
    return parent && parent->isTypeOf("UScrollView") ? static_cast<UScrollView*>(parent) : nullptr;
}

bool UScrollClient::draw(const URect& update) {
    UScrollView* owner = scrollView();
    UView* content = owner ? owner->getContentView() : nullptr;
    const int64 style = owner ? owner->getStyle() : 0;
    UDrawPort port(this);
    port.setBrush(background);
    if (content && (style & UScrollView::kFillUncovered)) {
        const URect frame(0, 0, getWidth(), getHeight());
        const URect c = content->getSize();
        if (c.left > frame.left) port.fillRect(URect(frame.left, frame.top, c.left, frame.bottom));
        if (c.top > frame.top) port.fillRect(URect(frame.left, frame.top, frame.right, c.top));
        if (c.right < frame.right) port.fillRect(URect(c.right, frame.top, frame.right, frame.bottom));
        if (c.bottom < frame.bottom) port.fillRect(URect(frame.left, c.bottom, frame.right, frame.bottom));
    } else if (!(style & UScrollView::kOpaqueContent)) {
        port.fillRect(update);
    }
    return UView::draw(update);
}

bool UScrollClient::redrawRect(const URect& rect) {
    if (!isShown() || !parent) return true;
    if (usesDeferredDrawing()) {
        invalidateRect(rect);
        return true;
    }
    UScrollView* owner = scrollView();
    if (owner && (owner->getStyle() & UScrollView::kOpaqueContent)) {
        invalidate();
        return true;
    }
    draw(rect);
    return true;
}

bool UScrollClient::resizeChildren(const URect& oldClient) {
    if (UScrollView* owner = scrollView(); owner && owner->getContentView()) {
        const CmOwned<FMessage> message(new FMessage("UpdateSize"));
        owner->getContentView()->receiveMessage(message.get());
    }
    return UView::resizeChildren(oldClient);
}

bool UScrollClient::setChildSize(UView* child, const URect& frame, bool invalidate) {
    child->setSize(frame, invalidate);
    if (UScrollView* owner = scrollView()) owner->updateLayout();
    return true;
}

int32 UScrollClient::receiveMessage(FMessage* message) {
    if (!message || !message->hasId("ContextMenu") || message->getCmObject("BaseView") != this) return 0;
    UScrollView* owner = scrollView();
    return owner && owner->getContentView() ? owner->getContentView()->receiveMessage(message) : 0;
}
