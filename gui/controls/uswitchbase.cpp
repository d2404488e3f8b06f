// The switch base: styles, the frame strip, presses, the Return key and the
// action.
#include "controls/uswitchbase.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "controls/ukeycode.h"
#include "controls/uoptionmenu.h"
#include "drawing/ubitmap.h"
#include "drawing/udrawport.h"
#include "drawing/upen.h"
#include "drawing/uscheme.h"
#include "services/uvalue.h"
#include "storage/uieventcollection.h"
#include "values/ucontroller.h"

namespace {

USwitchBase::ActionPerformer gActionPerformer = nullptr;

constexpr int32 kButtonHeightMetric = 1;
constexpr int32 kButtonWidthMetric = 2;
// The dotted pen of the focus mark.
constexpr int16 kDottedDash = 1;

UValue* newTwoStateValue() { return new UValue; }

}  // namespace

void USwitchBase::setActionPerformer(ActionPerformer performer) { gActionPerformer = performer; }

USwitchBase::USwitchBase() = default;

USwitchBase::USwitchBase(const URect& size, UBitmap* bitmap, int32 style)
    : USwitchBase(size, nullptr, bitmap, style) {}

USwitchBase::USwitchBase(const URect& size, UValue* value, UBitmap* bitmap, int32 style)
    : UControl(size, nullptr, value ? value : CmOwned<UValue>(newTwoStateValue()).get()),
      style(style),
      bitmap(bitmap) {
    if (bitmap) bitmap->incRef();
}

USwitchBase::USwitchBase(const USwitchBase& other)
    : UControl(other),
      style(other.style),
      bitmap(other.bitmap),
      actionCategory(other.actionCategory),
      actionName(other.actionName),
      actionSet(other.actionSet) {
    if (bitmap) bitmap->incRef();
}

USwitchBase::~USwitchBase() {
    if (bitmap) bitmap->decRef();
}

void USwitchBase::setBitmap(UBitmap* newBitmap) {
    if (newBitmap) newBitmap->incRef();
    if (bitmap) bitmap->decRef();
    bitmap = newBitmap;
    invalidate();
}

void USwitchBase::setAction(const char* category, const char* name) {
    actionCategory = category;
    actionName = name;
    actionSet = true;
}

// ---- the frame strip -------------------------------------------------------------------

bool USwitchBase::isLit() {
    const int32 mode = getMode();
    if (mode == kPush) return hasOption(kToggle) && getIntValue() != getMin();
    return (mode == kOff || mode == kMenu) && getIntValue() > getMin();
}

int32 USwitchBase::getDrawState() {
    if (getFlags() & kHighlighted) return 1;
    if (hasOption(kRollover) && (getFlags() & kStateBit14)) return 2;
    return isLit() ? 1 : 0;
}

int32 USwitchBase::getValueState() {
    if (!isEnabled()) return 0;
    switch (getMode()) {
        case kOnOff:
        case kOn:
            return getIntValue() != getMin() ? 1 : 0;
        case kMultiple:
            return getIntValue();
        default:
            return 0;
    }
}

int32 USwitchBase::getValueStateCount() {
    switch (getMode()) {
        case kOnOff:
        case kOn:
        case kMenu:
        case kCommandMenu:
            return 2;
        case kMultiple:
            // Strips keep their cut; a maximum below 1 still makes one row.
            return getMax() > 1 ? getMax() : 1;
        default:
            return 1;
    }
}

int32 USwitchBase::getFrameIndex() {
    const int32 drawStates = getDrawStateCount();
    int32 valueState = getValueState();
    // The maximum of "multiple" (and anything past the strip) shows the last row.
    const int32 lastRow = getValueStateCount() - 1;
    if (valueState > lastRow) valueState = lastRow;
    if (valueState < 0) valueState = 0;
    return valueState * drawStates + getDrawState();
}

int32 USwitchBase::getFrameHeight() {
    if (!bitmap) return getHeight();
    return bitmap->getHeight() / (getValueStateCount() * getDrawStateCount());
}

void USwitchBase::sizeToBitmap() {
    if (bitmap) {
        URect frame = getSize();
        frame.right = frame.left + bitmap->getWidth();
        frame.bottom = frame.top + getFrameHeight();
        setSize(frame, false);
        return;
    }
    if (!getSize().isEmpty()) return;
    UScheme* look = getScheme();
    if (!look) return;
    setSize(URect(0, 0, look->getMetric(kButtonWidthMetric), look->getMetric(kButtonHeightMetric)), true);
}

void USwitchBase::drawFrame(UDrawPort& port, int32 mode) {
    if (!bitmap) return;
    const int32 height = getFrameHeight();
    const int32 top = getFrameIndex() * height;
    // Never more than one frame, and never below the strip.
    if (height <= 0 || top + height > bitmap->getHeight()) return;
    const int32 rows = getHeight() < height ? getHeight() : height;
    const URect source(0, top, getWidth(), top + rows);
    const URect destination(0, 0, getWidth(), rows);
    port.drawBitmap(*bitmap, source, destination, mode);
}

// ---- messages and the action ----------------------------------------------------------

bool USwitchBase::sendMouseDownMessage() {
    CmObject* target = getValue()->getTarget();
    if (!target || !isEnabled()) return false;
    const CmOwned<FMessage> message(new FMessage("Switch Mouse Down"));
    message->putInt("Tag", getValue()->getTag());
    message->putObject("Control", this, FMessage::kReferTo);
    return target->receiveMessage(message.get()) != 0;
}

void USwitchBase::performAction() {
    if (actionSet && hasOption(kAction) && gActionPerformer) gActionPerformer(actionCategory.text(), actionName.text());
}

void USwitchBase::update(CmObject* sender, int32 code) {
    if (code == UValue::kChanged) performAction();
    UControl::update(sender, code);
}

void USwitchBase::fireSwitchEvent(int32 code) { UIEventCollection::instance()->fireEvent(this, code); }

// ---- pressing -----------------------------------------------------------------------------

void USwitchBase::redrawClient() { redrawRect(URect(0, 0, getWidth(), getHeight())); }

void USwitchBase::setPressedLook(bool pressed) {
    setFlag(kHighlighted, pressed);
    redrawClient();
}

bool USwitchBase::hitTest(const UPoint& where) { return URect(0, 0, getWidth(), getHeight()).pointInside(where); }

bool USwitchBase::trackPress(bool& tracked) {
    setPressedLook(true);
    uint32 drawnFlags = getFlags();
    bool inside = true;
    while (buttonHeld()) {
        UPoint where;
        getMousePosition(where);
        inside = hitTest(where);
        setFlag(kHighlighted, inside);
        if (getFlags() != drawnFlags) {
            drawnFlags = getFlags();
            redrawClient();
        }
        idlePass();
        tracked = true;
    }
    setFlag(kHighlighted, false);
    if (!inside) redrawClient();
    return inside;
}

bool USwitchBase::onMouseDown(const UPoint&) {
    if (!isEnabled()) return true;
    if (hasOption(kModifiedClick) && currentModifiers() == 0) return false;
    const bool brackets = getValue()->wantsEditBrackets();
    const int32 mode = getMode();
    const bool untrackedMode = mode == kOff || mode == kMenu || mode == kCommandMenu || mode == kRepeat || mode == kNotify;
    bool tracked = false;
    if (!hasOption(kImmediate | kClickThrough) && !brackets && !untrackedMode && !trackPress(tracked)) return true;

    // Event processing during the press may drop every other reference.
    incRef();
    const CmOwned<USwitchBase> keepAlive(this);
    switch (mode) {
        case kOnOff:
            pressOnOff(brackets);
            break;
        case kOn:
        case kOff:
            offerClickToTarget();
            fireSwitchEvent(mode == kOn ? kSwitchOnEvent : kSwitchOffEvent);
            getValue()->applyIntValue(mode == kOn ? getMax() : getMin());
            redrawClient();
            break;
        case kMenu:
        case kCommandMenu:
            pressMenu();
            break;
        case kNotify:
            pressNotify();
            break;
        default:
            pressStepping(brackets, tracked);
            break;
    }
    return !hasOption(kClickThrough);
}

void USwitchBase::pressOnOff(bool brackets) {
    offerClickToTarget();
    UValue* value = getValue();
    if (brackets) value->beginEdit();
    if (value->getIntValue() == value->getMin()) {
        fireSwitchEvent(kSwitchOnEvent);
        value->applyIntValue(value->getMax());
    } else {
        fireSwitchEvent(kSwitchOffEvent);
        value->applyIntValue(value->getMin());
    }
    if (!brackets) return;
    redrawClient();
    while (buttonHeld()) idlePass();
    value->endEdit();
}

void USwitchBase::pressMenu() {
    setPressedLook(true);
    offerClickToTarget();
    UPoint where(0, getHeight());
    clientToScreen(where);
    UOptionMenu::popupForValue(where, getValue(), false, getMode() == kCommandMenu);
    redrawClient();
    if (getMode() == kCommandMenu) getValue()->setIntValue(0);
    setPressedLook(false);
}

void USwitchBase::pressNotify() {
    setPressedLook(true);
    offerClickToTarget();
    sendMouseDownMessage();
    while (buttonHeld() && UController::instance && UController::instance->idle()) {
    }
    setPressedLook(false);
}

bool USwitchBase::stepThroughRange() {
    UValue* value = getValue();
    if (value->getMax() - value->getMin() < 2) return false;
    if (value->getIntValue() == value->getMax())
        value->applyIntValue(value->getMin());
    else
        value->increment();
    return true;
}

void USwitchBase::returnToMinimum() {
    UValue* value = getValue();
    if (getMode() == kButton)
        value->setIntValue(value->getMin());
    else
        value->applyIntValue(value->getMin());
}

void USwitchBase::pressStepping(bool brackets, bool tracked) {
    UValue* value = getValue();
    setPressedLook(true);
    offerClickToTarget();
    if (brackets) value->beginEdit();
    const bool repeating = getMode() == kRepeat;
    const bool stepped = !repeating && stepThroughRange();
    if (!stepped) value->applyIntValue(value->getMax());
    if (!tracked) {
        int32 start = UController::getSystemTime();
        int32 delay = kRepeatDelayMs;
        while (buttonHeld()) {
            idlePass();
            const int32 now = UController::getSystemTime();
            if (repeating && now - start > delay) {
                start = now;
                delay = kRepeatIntervalMs;
                value->applyIntValue(value->getMax());
            }
        }
    }
    if (!stepped) returnToMinimum();
    if (brackets) value->endEdit();
    setPressedLook(false);
}

// ---- hover, keys and focus -----------------------------------------------------------------

bool USwitchBase::onMouseMove(const UPoint&) { return true; }

bool USwitchBase::onMouseEnter(const UPoint&) {
    if (!hasOption(kRollover)) return false;
    setStateBit14(true);
    return true;
}

bool USwitchBase::onMouseLeave() {
    if (hasOption(kRollover)) setStateBit14(false);
    return true;
}

bool USwitchBase::onKeyDown(const UKeyCode& key) {
    if (!getValue() || key.virtualKey != UKeyCode::kReturn) return false;
    if (!isEnabled()) return true;
    const bool brackets = getValue()->wantsEditBrackets();
    switch (getMode()) {
        case kOnOff:
            keyOnOff(brackets);
            break;
        case kPush:
        case kOn:
        case kButton:
        case kRepeat:
            keyHold(brackets);
            break;
        case kNotify:
            keyNotify();
            break;
        default:
            break;
    }
    return true;
}

void USwitchBase::keyOnOff(bool brackets) {
    offerClickToTarget();
    UValue* value = getValue();
    if (brackets) value->beginEdit();
    value->applyIntValue(value->getIntValue() == value->getMin() ? value->getMax() : value->getMin());
    if (!brackets) return;
    redrawClient();
    UController::sleep(kKeyHoldMs);
    value->endEdit();
}

void USwitchBase::keyHold(bool brackets) {
    UValue* value = getValue();
    setPressedLook(true);
    if (brackets) value->beginEdit();
    const int32 mode = getMode();
    const bool stepped = (mode == kPush || mode == kButton) && stepThroughRange();
    if (!stepped) value->applyIntValue(value->getMax());
    UController::sleep(kKeyHoldMs);
    if (!stepped) returnToMinimum();
    if (brackets) value->endEdit();
    setPressedLook(false);
}

void USwitchBase::keyNotify() {
    setPressedLook(true);
    const int32 start = UController::getSystemTime();
    sendMouseDownMessage();
    const int32 taken = UController::getSystemTime() - start;
    if (taken < kKeyHoldMs) UController::sleep(kKeyHoldMs - taken);
    setPressedLook(false);
}

void USwitchBase::showFocus(bool state) {
    if (!isEnabled()) return;
    if (!state) {
        draw(URect(0, 0, getWidth(), getHeight()));
        return;
    }
    URect mark(3, 3, getWidth() - 4, getHeight() - 4);
    if ((getFlags() & kHighlighted) || getIntValue() != 0) mark.offset(1, 1);
    UDrawPort port(this);
    UPen dotted(int32(0));
    dotted.dash = kDottedDash;
    port.setPen(dotted);
    port.moveTo(UPoint(mark.left, mark.top));
    port.lineTo(UPoint(mark.right, mark.top));
    port.lineTo(UPoint(mark.right, mark.bottom));
    port.lineTo(UPoint(mark.left, mark.bottom));
    port.lineTo(UPoint(mark.left, mark.top));
}
