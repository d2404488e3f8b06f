// Backed by CLOCK_MONOTONIC; sleeps use absolute deadlines so that a signal
// interrupting them does not stretch them.
#include "platform/clock/clock.h"

#include <cerrno>
#include <ctime>

namespace plat::clock {
namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;
constexpr int64_t kNsPerMs = 1'000'000;

}  // namespace

int64_t nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

void sleepUntilNs(int64_t t) {
    const timespec until{time_t(t / kNsPerSecond), long(t % kNsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

void sleepMs(int64_t ms) {
    if (ms <= 0) return;
    const int64_t start = nowNs();
    // Saturate rather than overflow for absurdly long sleeps.
    const int64_t maxMs = (INT64_MAX - start) / kNsPerMs;
    sleepUntilNs(ms >= maxMs ? INT64_MAX : start + ms * kNsPerMs);
}

}  // namespace plat::clock
