// A controller whose idle pass moves the manual clock on by 10 ms and plays
// a scripted gesture: at each time (from when the script was set) the pointer
// and the held buttons change, so press loops run to their end without
// sleeping.
#pragma once

#include "platform/testkit/manualclock.h"
#include "platform/ui/input.h"
#include "values/ucontroller.h"

#include <vector>

// Puts the headless pointer at the point with the buttons held.
inline void holdMouse(plat::ui::Point where, uint32_t heldButtons) {
    plat::ui::headless::setMousePosition(where);
    plat::ui::headless::setButtons(uint8_t(heldButtons));
}

class GestureController : public UController {
public:
    struct Step {
        int64_t atMs;
        int32 x, y;
        uint32_t buttons;
    };

    explicit GestureController(ManualClock& clock) : UController(0), clock(clock) {}

    // The first step takes effect at once.
    void play(std::vector<Step> gesture) {
        steps = std::move(gesture);
        start = clock.nowMs();
        apply();
    }

    bool idle() override {
        clock.advanceMs(kPassMs);
        apply();
        return UController::idle();
    }

    static constexpr int64_t kPassMs = 10;

private:
    void apply() {
        for (const Step& step : steps)
            if (start + step.atMs <= clock.nowMs())
                holdMouse({step.x, step.y}, step.buttons);
    }

    ManualClock& clock;
    std::vector<Step> steps;
    int64_t start = 0;
};
