// Test kit: a manual clock for the user interface. While it lives, UI time
// (timers, event waits, the event controller's milliseconds) stands still
// until the test moves it, so timed behaviour is tested without sleeping.
// Its millisecond count is the clock's milliseconds, wrapping at 32 bits.
#pragma once

#include "platform/ui/uitime.h"

#include <atomic>
#include <cstdint>

class ManualClock : public plat::ui::TimeSource {
public:
    explicit ManualClock(int64_t startMs = 1000) : ms(startMs), previous(plat::ui::setTimeSource(this)) {}
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    ~ManualClock() override { plat::ui::setTimeSource(previous); }

    int64_t nowNs() const override { return ms.load() * 1'000'000; }
    uint32_t tickMs() const override { return static_cast<uint32_t>(ms.load()); }
    bool isManual() const override { return true; }
    // Waiting moves the clock on by the time waited.
    void waitMs(int64_t delta) override {
        if (delta > 0) ms += delta;
    }

    void advanceMs(int64_t delta) { ms += delta; }
    // May move the clock back, as a wrapped or reset system clock does.
    void setMs(int64_t value) { ms = value; }
    int64_t nowMs() const { return ms.load(); }

private:
    std::atomic<int64_t> ms;
    plat::ui::TimeSource* previous;
};
