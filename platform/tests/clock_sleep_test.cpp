#include "platform/clock/clock.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kNsPerMs = 1'000'000;

TEST(ClockSleep, TimeNeverRunsBackwards) {
    int64_t last = plat::clock::nowNs();
    for (int i = 0; i < 1000; ++i) {
        const int64_t now = plat::clock::nowNs();
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(ClockSleep, SleepLastsAtLeastTheTimeAsked) {
    const int64_t start = plat::clock::nowNs();
    plat::clock::sleepMs(20);
    EXPECT_GE(plat::clock::nowNs() - start, 20 * kNsPerMs);
}

TEST(ClockSleep, SleepUntilADeadlineReachesIt) {
    const int64_t until = plat::clock::nowNs() + 5 * kNsPerMs;
    plat::clock::sleepUntilNs(until);
    EXPECT_GE(plat::clock::nowNs(), until);
}

TEST(ClockSleep, NothingToWaitForReturnsAtOnce) {
    const int64_t start = plat::clock::nowNs();
    plat::clock::sleepMs(0);
    plat::clock::sleepMs(-5);
    plat::clock::sleepUntilNs(start - 1000 * kNsPerMs);
    plat::clock::sleepUntilNs(-1);
    EXPECT_LT(plat::clock::nowNs() - start, 1000 * kNsPerMs);  // generous: no sleep took place
}

}  // namespace
