// The host clock: monotonic nanoseconds since an arbitrary start, the one time
// base of the process (so host time and nanoseconds convert one to one), and
// sleeps measured against it.
#pragma once

#include <cstdint>

namespace plat::clock {

// [any-thread] Monotonic time in nanoseconds.
int64_t nowNs();

// [any-thread] Sleeps until nowNs() reaches t; returns at once for a time past.
void sleepUntilNs(int64_t t);

// [any-thread] Sleeps for ms milliseconds; returns at once for 0 or less.
void sleepMs(int64_t ms);

}  // namespace plat::clock
