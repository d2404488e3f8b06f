// The slider: geometry, drawing with incremental redraw, the click modes,
// keys and the wheel.
#include "controls/uslider.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "controls/ukeycode.h"
#include "drawing/udrawport.h"
#include "drawing/upen.h"
#include "drawing/upolygon.h"
#include "drawing/uscheme.h"
#include "services/finitializer.h"
#include "services/uvalue.h"
#include "values/ucontroller.h"
#include "values/uintvalue.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32 kBorderWidth = 2;
constexpr int32 kSmallHandle = 10;
constexpr int32 kHandle = 16;
constexpr int32 kReversedKind = 0x4;
constexpr int32 kHorizontalWheelAxis = 2;
constexpr int32 kVerticalWheelAxis = 1;
constexpr int32 kHandleBrush = 0;
constexpr int32 kHandleElement = 4;
constexpr int32 kPopupFrameColor = 12;
constexpr int32 kFallbackColor = 15;
constexpr int32 kPageSteps = 10;
constexpr int32 kShift = 1;
constexpr int32 kOption = 2;
constexpr int32 kSliderKind = 5;

UControl* makeSlider(const URect& rect, int32 style, UValue* value, const char*) {
    return new USlider(rect, style, value);
}

FInitializer sliderInitializer(&USlider::registerStandardControl, "USlider", nullptr);

// Lightness 0..255 of a colour: the mean of its largest and smallest channel.
int32 lightness(const UColor& color) {
    const uint32 rgb = color.getRGB();
    const int32 r = int32((rgb >> 16) & 0xFF), g = int32((rgb >> 8) & 0xFF), b = int32(rgb & 0xFF);
    return (std::max({r, g, b}) + std::min({r, g, b})) / 2;
}

}  // namespace

int16 USlider::defaultClickMode = USlider::kJumpMode;

bool USlider::registerStandardControl() {
    UScheme::registerStandardControl(kSliderKind, &makeSlider);
    return true;
}

USlider::USlider() { initGeometry(); }

USlider::USlider(const URect& size, int32 style, UValue* value) : UControl(size, nullptr, value), style(style) {
    initGeometry();
}

USlider::USlider(const URect& size, int32 style, int32 current, int32 min, int32 max)
    : UControl(size, nullptr, current, min, max), style(style) {
    initGeometry();
}

USlider::USlider(const URect& size, int32 style, int32 current, int32 min, int32 max, int32 defaultValue)
    : UControl(size, nullptr, current, min, max, defaultValue), style(style) {
    initGeometry();
}

// ---- geometry ---------------------------------------------------------------------------------

void USlider::initGeometry() {
    updateClientRect();
    if (style & kPopup)
        handleSize = std::min(getWidth(), getHeight());
    else
        handleSize = isSmall() ? kSmallHandle : kHandle;
    drawnPosition = 0.0f;
}

void USlider::updateClientRect() {
    const int32 b = (style & kBorder) ? kBorderWidth : 0;
    clientRect = URect(b, b, size.getWidth() - b, size.getHeight() - b);
}

bool USlider::isReversed() {
    if (style & (isVertical() ? kVerticalSmallReversed : kHorizontalSmallReversed)) return true;
    return !(style & kNoReverse) && getValue() && (getValue()->getKind() & kReversedKind);
}

void USlider::getHandleRect(URect& out, float position, int32* travel) {
    const int32 length = isVertical() ? getHeight() : getWidth();
    const int32 t = length - handleSize - (hasArrows() ? 2 * kArrowZone : 0);
    const float tf = float(t);
    const bool reversed = isReversed();
    const int32 shift = hasArrows() ? kArrowZone : 0;
    if (isVertical()) {
        const int32 top = int32(std::floor(reversed ? tf * position : tf - position * tf)) + shift;
        out = URect(0, top, getWidth(), top + handleSize);
    } else {
        const int32 left = int32(std::floor(reversed ? tf - position * tf : tf * position)) + shift;
        out = URect(left, 0, left + handleSize, getHeight());
    }
    if (travel) *travel = t;
}

float USlider::pointToNormalized(const UPoint& where, int32 travel, bool fine, float reference, int32 grab) {
    // No travel (a slider no longer than its handle): the position stays.
    if (travel <= 0) return std::clamp(reference, 0.0f, 1.0f);
    float v = isVertical() ? 1.0f - float(where.y - grab) / float(travel) : float(where.x - grab) / float(travel);
    if (isReversed()) v = 1.0f - v;
    if (fine) v = (v - reference) / 10.0f + reference;
    return std::clamp(v, 0.0f, 1.0f);
}

// ---- drawing ----------------------------------------------------------------------------------

bool USlider::draw(const URect& update) {
    UDrawPort port(this);
    drawTrack(port, update, false);
    if (getValue()->isEnabled()) {
        URect handle;
        getHandleRect(handle, drawnPosition, nullptr);
        drawHandle(port, handle, false);
    }
    return true;
}

bool USlider::drawBackground(const URect&) {
    if (!(style & kBorder)) return true;
    UDrawPort port(this);
    port.unprepare();
    const URect whole(0, 0, size.getWidth(), size.getHeight());
    port.setBrush(getBackColor());
    port.fillRect(whole);
    if (UScheme* look = getScheme()) look->drawFieldFrame(&port, whole);
    return true;
}

void USlider::drawTrack(UDrawPort& port, const URect& area, bool) {
    UScheme* look = getScheme();
    const int32 w = getWidth();
    const int32 h = getHeight();
    if (style & kPopup) {
        UDrawPort own(this);
        own.unprepare();
        if (!look) return;
        own.setPen(UPen(look->getColor(kPopupFrameColor)));
        own.frameRect(URect(0, 0, size.getWidth(), size.getHeight()));
        UColor back;
        look->getColorByNameOrStandard("valuebarback", kFallbackColor, back);
        own.setBrush(UBrush(back));
        URect bounds;
        getClientBounds(bounds);
        own.fillRect(bounds);
        return;
    }
    if (style & kVolume) {
        URect wedge(0, 0, w, h);
        wedge.inset(3, 2);
        wedge.offset(0, -1);
        UPolygon shape(6);
        shape.setStartPoint({wedge.left, wedge.bottom});
        shape.addPoint({wedge.right, wedge.bottom});
        shape.addPoint({wedge.right, wedge.top});
        port.setBrush(5);
        port.fillPolygon(shape);
        port.setPen(4);
        port.moveTo(UPoint(wedge.left, wedge.bottom));
        port.lineTo(UPoint(wedge.right, wedge.bottom));
        port.lineTo(UPoint(wedge.right, wedge.top));
        port.setPen(10);
        port.lineTo(UPoint(wedge.left, wedge.bottom));
        return;
    }
    port.setBrush(getBackColor());
    port.fillRect(area);
    URect groove(0, 0, w, h);
    if (isVertical())
        groove.inset(w / 2 - 1, handleSize / 2);
    else
        groove.inset(handleSize / 2, h / 2 - 1);
    if (hasArrows()) {
        if (isVertical())
            groove.inset(0, 6, 0, 7);
        else
            groove.inset(6, 0, 7, 0);
    }
    if (look) look->drawBevelFrame(&port, groove, false);
    if (!hasArrows()) return;
    const int32 ink = lightness(getBackColor().getColor()) < 128 ? 1 : 0;
    port.setPen(ink);
    port.setBrush(ink);
    const int32 d = isVertical() ? w / 5 : h / 5;
    struct Arrow {
        Orvanta::Point a, b, c;
    };
    auto drawArrow = [&](const Arrow& arrow, const URect& box, bool atEnd) {
        UPolygon shape(48);
        shape.setStartPoint(arrow.a);
        shape.addPoint(arrow.b);
        shape.addPoint(arrow.c);
        shape.addPoint(arrow.a);
        URect bounds(0, 0, isVertical() ? 2 * d : d, isVertical() ? d : 2 * d);
        bounds.centerIn(box);
        if (isVertical())
            shape.offset(bounds.left - 1, atEnd ? h - bounds.getHeight() - 4 : 2);
        else
            shape.offset(atEnd ? w - bounds.getWidth() - 4 : 3, bounds.top - 1);
        port.fillPolygon(shape);
        port.framePolygon(shape);
    };
    if (isVertical()) {
        drawArrow({{d, 0}, {2 * d, d}, {0, d}}, URect(0, 0, w, w), false);
        drawArrow({{d, d}, {2 * d, 0}, {0, 0}}, URect(0, 0, w, h), true);
    } else {
        drawArrow({{0, d}, {d, 0}, {d, 2 * d}}, URect(0, 0, h, h), false);
        drawArrow({{0, 0}, {d, d}, {0, 2 * d}}, URect(0, 0, w, h), true);
    }
}

void USlider::drawHandle(UDrawPort& port, URect& handle, bool) {
    UScheme* look = getScheme();
    if (!look) return;
    if (style & kPopup) {
        URect bar;
        getClientBounds(bar);
        if (isVertical())
            bar.top = handle.bottom;
        else
            bar.right = handle.left;
        UColor color;
        if (!bar.isEmpty()) {
            look->getColorByNameOrStandard("valuebar", kFallbackColor, color);
            port.setBrush(UBrush(color));
            port.fillRect(bar);
        }
        look->getColorByNameOrStandard("valuebarhandle", kFallbackColor, color);
        port.setBrush(UBrush(color));
        port.fillRect(handle);
        return;
    }
    port.setBrush(look->getBrush(kHandleBrush));
    port.fillRect(handle);
    look->drawElement(&port, handle, kHandleElement, 0);
}

bool USlider::attached(UView* newParent) {
    drawnPosition = getValue()->isEnabled() ? getValue()->getNormalized() : -1.0f;
    return UControl::attached(newParent);
}

bool USlider::redrawRect(const URect& rect) {
    if (!isShown()) return true;
    const bool enabled = getValue()->isEnabled();
    if ((style & kVolume) || usesDeferredDrawing()) {
        if (enabled) drawnPosition = getValue()->getNormalized();
        invalidateRect(rect);
        return true;
    }
    if (style & kPopup) {
        drawnPosition = getValue()->getNormalized();
        draw(rect);
        return true;
    }
    UDrawPort port(this);
    if (!enabled) {
        drawnPosition = -1.0f;
        drawTrack(port, rect, true);
        return true;
    }
    paintChange();
    return true;
}

void USlider::paintChange() {
    UDrawPort port(this);
    const float n = getValue()->getNormalized();
    URect fresh;
    getHandleRect(fresh, n, nullptr);
    if (drawnPosition == -1.0f) {
        drawHandle(port, fresh, true);
        drawnPosition = n;
        return;
    }
    URect old;
    getHandleRect(old, drawnPosition, nullptr);
    if (old == fresh) return;
    // Moving towards larger coordinates repaints only what the handle left.
    if (isVertical() && old.top < fresh.top && fresh.top < old.bottom) old.bottom = fresh.top;
    if (!isVertical() && old.left < fresh.left && fresh.left < old.right) old.right = fresh.left;
    if (!old.isEmpty()) {
        drawTrack(port, old, true);
        drawHandle(port, fresh, true);
    }
    drawnPosition = n;
}

// ---- the mouse --------------------------------------------------------------------------------

int32 USlider::clickModeAt(const UPoint& where) {
    if (style & kJump) return kJumpMode;
    if (style & kTouch) return kTouchMode;
    if (!(style & kRamp)) return defaultClickMode;
    if (!hasArrows()) return kRampMode;
    URect inner(0, 0, getWidth(), getHeight());
    if (isVertical())
        inner.inset(0, kArrowZone);
    else
        inner.inset(kArrowZone, 0);
    return inner.pointInside(where) ? kJumpMode : kRampMode;
}

float USlider::snapPosition(bool& has) {
    UValue* value = getValue();
    float defaultValue = 0.0f;
    has = value->getDefaultFloat(&defaultValue) && int64(value->getMax()) - value->getMin() > 0;
    if (!has) return 0.0f;
    return (defaultValue - float(value->getMin())) / float(int64(value->getMax()) - value->getMin());
}

bool USlider::onMouseDown(const UPoint& p) {
    UValue* value = getValue();
    if (!value->isEnabled()) return true;
    if (handleResetClick()) return true;
    const int32 modifiers = currentModifiers();
    // The pop-up slider window is not in the tree yet: a popup-look press does nothing more.
    if (style & kPopup) return true;
    URect handle;
    int32 travel = 0;
    getHandleRect(handle, value->getNormalized(), &travel);
    bool onHandle = handle.pointInside(p);
    if ((style & kMouseTransparent) && !onHandle) return false;
    int32 mode = clickModeAt(p);
    const bool option = (modifiers & kOption) != 0;
    if (mode == kTouchMode && !option && !onHandle) return true;
    int32 offset = isVertical() ? p.y - handle.top : p.x - handle.left;
    int32 grab = onHandle ? offset : (isVertical() ? handleSize / 2 : handleSize / 2 - 1);
    UPoint correction(0, 0);
    if (mode == kRelativeMode) {
        if (!onHandle) {
            offset -= handleSize / 2;
            correction = UPoint(-offset, -offset);
            onHandle = true;
        } else {
            mode = kTouchMode;
        }
    }
    if (hasArrows()) grab += kArrowZone;
    incRef();
    const CmOwned<USlider> keepAlive(this);
    value->beginEdit();
    if (option || mode != kRampMode || onHandle)
        drag(p, onHandle, travel, grab, correction);
    else
        ramp(handle, grab);
    value->endEdit();
    return true;
}

void USlider::drag(const UPoint& press, bool onHandle, int32 travel, int32 grab, const UPoint& correction) {
    UValue* value = getValue();
    const float start = value->getNormalized();
    bool snaps = false;
    const float snap = snapPosition(snaps);
    float reference = start;
    float last = start;
    UPoint lastPoint(press.x + correction.x, press.y + correction.y);
    do {
        UPoint where;
        getMousePosition(where);
        where = UPoint(where.x + correction.x, where.y + correction.y);
        const bool moved = isVertical() ? where.y != lastPoint.y : where.x != lastPoint.x;
        if (!onHandle || moved) {
            lastPoint = where;
            const bool fine = (currentModifiers() & kShift) != 0;
            float n = pointToNormalized(where, travel, fine, reference, grab);
            if (snaps) {
                const float q = pointToNormalized(UPoint(where.x + 1, where.y + 1), travel, fine, reference, grab);
                if ((n < snap && snap < q) || (q < snap && snap < n)) n = snap;
            }
            if (!fine) reference = n;
            if (n != last) {
                value->setNormalizedNotify(n, true);
                last = n;
            }
        }
        idlePass();
    } while (buttonHeld());
}

void USlider::ramp(const URect& pressedHandle, int32 grab) {
    UValue* value = getValue();
    const bool reversed = isReversed();
    UPoint where;
    getMousePosition(where);
    URect handle = pressedHandle;
    const bool towardsStart = isVertical() ? where.y > handle.bottom : where.x < handle.left;
    float v = reversed ? 1.0f - value->getNormalized() : value->getNormalized();
    int32 delay = kRampFirstDelayMs;
    for (;;) {
        const bool reached = isVertical() ? (towardsStart ? !(where.y > handle.bottom - grab) : where.y > handle.bottom - grab)
                                          : (towardsStart ? !(where.x < handle.left + grab) : where.x < handle.left + grab);
        if (reached) return;
        const float step = (currentModifiers() & kShift) ? kFineRampStep : kRampStep;
        v += towardsStart ? -step : step;
        value->setNormalizedNotify(reversed ? 1.0f - v : v, true);
        getMousePosition(where);
        getHandleRect(handle, value->getNormalized(), nullptr);
        const int32 stepTime = UController::getSystemTime();
        do {
            if (!buttonHeld()) return;
            idlePass();
        } while (UController::getSystemTime() - stepTime <= delay);
        delay = kRampDelayMs;
    }
}

// ---- keys and wheel ---------------------------------------------------------------------------

bool USlider::onKeyDown(const UKeyCode& key) {
    UValue* value = getValue();
    if (!value->isEnabled()) return true;
    if (!(getFlags() & kWantsFocus) || key.modifiers != 0) return false;
    auto repeat = [](int32 times, auto step) {
        for (int32 i = 0; i < times; ++i) step();
    };
    switch (key.virtualKey) {
        case UKeyCode::kSpace:
            value->resetToDefault();
            return true;
        case UKeyCode::kEnd:
            value->applyIntValue(value->getMin());
            return true;
        case UKeyCode::kHome:
            value->applyIntValue(value->getMax());
            return true;
        case UKeyCode::kLeftArrow:
        case UKeyCode::kDownArrow:
            value->decrement();
            return true;
        case UKeyCode::kUpArrow:
        case UKeyCode::kRightArrow:
            value->increment();
            return true;
        case UKeyCode::kPageUp:
            repeat(kPageSteps, [value] { value->increment(); });
            return true;
        case UKeyCode::kPageDown:
            repeat(kPageSteps, [value] { value->decrement(); });
            return true;
        default:
            return false;
    }
}

int32 USlider::receiveMessage(FMessage* message) {
    if (message && message->hasId("Wheel") && message->intValue("Axis") == kHorizontalWheelAxis && !isVertical()) {
        const CmOwned<FMessage> vertical(new FMessage("Wheel"));
        vertical->putInt("Distance", message->intValue("Distance"));
        vertical->putInt("Axis", kVerticalWheelAxis);
        return UControl::receiveMessage(vertical.get());
    }
    return UControl::receiveMessage(message);
}
