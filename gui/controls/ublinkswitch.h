// UBlinkSwitch, an on/off switch that blinks while it is on and a second,
// observed value sits at its minimum (say, a record button waiting for the
// transport). Blinking shows the pressed frame in the second half of every
// 500 ms cycle, one cycle shared by all blinking switches, driven by the
// controller's idle pass. Main thread only.
#pragma once

#include "controls/uswitch.h"

class UBlinkSwitch : public USwitch {
    CM_DECLARE_CLASS_NO_RECORD(UBlinkSwitch, USwitch)

public:
    // Set while the switch is an idle receiver of the controller.
    static constexpr uint32 kBlinking = 0x10000;
    static constexpr int32 kCycleMs = 500;
    static constexpr int32 kLitPhaseMs = 250;

    UBlinkSwitch() = default;
    // "onoff" with "immediate". The switch follows blinkValue (not counted)
    // and starts blinking at once when the condition holds.
    UBlinkSwitch(const URect& size, UBitmap* bitmap, UValue* value, UValue* blinkValue);
    // Follows the same blink value, not blinking yet.
    UBlinkSwitch(const UBlinkSwitch& other);
    ~UBlinkSwitch() override;

    bool isBlinking() const { return hasFlag(kBlinking); }

    void update(CmObject* sender, int32 code) override;
    // "Idle" moves the blink; the wheel is never taken.
    int32 receiveMessage(FMessage* message) override;

private:
    bool shouldBlink();
    void startBlinking();
    void stopBlinking();
    void forgetBlinkValue();

    UValue* blinkValue = nullptr;
};
