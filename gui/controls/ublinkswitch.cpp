// The blink switch.
#include "controls/ublinkswitch.h"

#include "base/fmessage.h"
#include "services/uvalue.h"
#include "values/ucontroller.h"

UBlinkSwitch::UBlinkSwitch(const URect& size, UBitmap* bitmap, UValue* value, UValue* blinkValue)
    : USwitch(size, value, bitmap, kOnOff | kImmediate), blinkValue(blinkValue) {
    if (!blinkValue) return;
    blinkValue->addDependent(this);
    update(blinkValue, UValue::kChanged);
}

UBlinkSwitch::UBlinkSwitch(const UBlinkSwitch& other) : USwitch(other), blinkValue(other.blinkValue) {
    setFlag(kBlinking, false);
    if (blinkValue) blinkValue->addDependent(this);
}

UBlinkSwitch::~UBlinkSwitch() {
    if (isBlinking() && UController::instance) UController::instance->removeIdleHandler(this);
    if (blinkValue) blinkValue->removeDependent(this);
}

bool UBlinkSwitch::shouldBlink() {
    return getValue() && getIntValue() != getMin() && blinkValue->getIntValue() == blinkValue->getMin();
}

void UBlinkSwitch::startBlinking() {
    if (!UController::instance) return;
    UController::instance->addIdleHandler(this);
    setFlag(kBlinking, true);
}

void UBlinkSwitch::stopBlinking() {
    setFlag(kBlinking, false);
    if (UController::instance) UController::instance->removeIdleHandler(this);
}

void UBlinkSwitch::forgetBlinkValue() {
    if (isBlinking()) stopBlinking();
    blinkValue->removeDependent(this);
    blinkValue = nullptr;
}

void UBlinkSwitch::update(CmObject* sender, int32 code) {
    if (blinkValue && sender == blinkValue && code == UValue::kDestroyed) {
        forgetBlinkValue();
        return;
    }
    if (code == UValue::kChanged && blinkValue) {
        const bool blink = shouldBlink();
        if (blink && !isBlinking()) {
            startBlinking();
        } else if (!blink && isBlinking()) {
            stopBlinking();
            setFlag(kHighlighted, false);
            redrawRect(URect(0, 0, getWidth(), getHeight()));
        }
    }
    // The action follows changes of either value; the control only its own.
    USwitch::update(sender, code);
}

int32 UBlinkSwitch::receiveMessage(FMessage* message) {
    if (message && message->hasId("Idle")) {
        const uint32 before = getFlags();
        const int32 phase = int32(uint32(UController::getSystemTime()) % uint32(kCycleMs));
        setFlag(kHighlighted, phase > kLitPhaseMs);
        if (getFlags() != before) redrawRect(URect(0, 0, getWidth(), getHeight()));
        return 1;
    }
    return USwitch::receiveMessage(message);
}
