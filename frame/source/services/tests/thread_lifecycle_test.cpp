#include "services/fthread.h"

#include "platform/clock/clock.h"
#include "services/fsemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include <sys/resource.h>

namespace {

using Orvanta::FThread;

class NiceReporter : public FThread {
public:
    int32 run() override {
        niceAtStart = getpriority(PRIO_PROCESS, 0);
        return 0;
    }
    std::atomic<int> niceAtStart{-100};
};

class Blocked : public FThread {
public:
    explicit Blocked(const char* text) { name = text; }
    int32 run() override {
        release.wait(-1);
        return 0;
    }
    FSemaphore release{0};
};

TEST(ThreadLifecycle, NeverStartedThreadHasEndedAlready) {
    FThread thread;
    EXPECT_TRUE(thread.waitForEnd(0));
    EXPECT_TRUE(thread.waitForEnd(-1));
    EXPECT_STREQ(thread.getName(), "");
    EXPECT_EQ(thread.getPriority(), 2);
    EXPECT_EQ(thread.getOption(), -1);
    EXPECT_TRUE(thread.setOption(7));
    EXPECT_EQ(thread.getOption(), 7);
}

TEST(ThreadLifecycle, LevelSetBeforeStartTakesEffectAtStart) {
    NiceReporter thread;
    EXPECT_FALSE(thread.setPriority(0));
    ASSERT_TRUE(thread.start());
    ASSERT_TRUE(thread.waitForEnd(-1));
    EXPECT_EQ(thread.niceAtStart, 10);
    EXPECT_FALSE(thread.start());  // once only
}

TEST(ThreadLifecycle, BoundedWaitTimesOutWhileTheThreadRuns) {
    Blocked thread("loader");
    ASSERT_TRUE(thread.start());
    EXPECT_STREQ(thread.getName(), "loader");
    EXPECT_TRUE(thread.setPriority(1));
    EXPECT_FALSE(thread.waitForEnd(1));
    thread.release.signal(1);
    EXPECT_TRUE(thread.waitForEnd(5000));
    EXPECT_FALSE(thread.waitForEnd(0));  // joined already
}

TEST(ThreadLifecycle, CancelWaitsForTheEnd) {
    Blocked thread("stuck");
    ASSERT_TRUE(thread.start());
    EXPECT_FALSE(thread.waitForEnd(0));
    thread.release.signal(1);
    thread.cancel();
    EXPECT_FALSE(thread.waitForEnd(0));  // nothing left to join
}

TEST(ThreadLifecycle, SleepLastsAtLeastItsTime) {
    const int64_t start = plat::clock::nowNs();
    sleepMilliseconds(0);
    sleepMilliseconds(25);
    EXPECT_GE(plat::clock::nowNs() - start, 25'000'000);
}

}  // namespace
