// The time of the user interface: timers, waits for events and the event
// controller's millisecond count all read it. It is the host clock unless a
// test installs a manual source, which moves only when the test moves it (so
// UI timers run without sleeping). Audio and MIDI never use it.
#pragma once

#include <cstdint>

namespace plat::ui {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // [any-thread] Monotonic nanoseconds.
    virtual int64_t nowNs() const = 0;
    // [any-thread] Milliseconds from a 60 Hz tick count, ticks × 1000 / 60,
    // formed in 32-bit unsigned arithmetic so that it wraps.
    virtual uint32_t tickMs() const;
    // [any-thread] A manual source never moves while the program waits, so
    // waiting for events must not block on it.
    virtual bool isManual() const { return false; }
    // [main-thread] Blocks for the milliseconds; a manual source moves
    // itself on instead.
    virtual void waitMs(int64_t ms);
};

// [any-thread] The current source's time.
int64_t nowNs();
// [any-thread] The current source's millisecond tick count.
uint32_t tickMs();
// [main-thread] Waits on the current source (see TimeSource::waitMs).
void sleepMs(int64_t ms);
// [any-thread] Whether the current source is manual.
bool timeIsManual();

// [main-thread] Installs a source (null: the host clock again); answers the
// one installed before. The source must outlive its installation.
TimeSource* setTimeSource(TimeSource* source);

}  // namespace plat::ui
