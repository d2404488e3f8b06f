#include "services/fcondition.h"

#include "platform/clock/clock.h"
#include "services/tests/eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Sequences of calls on one thread, and what each timed wait(0) answers.
struct SignalCase {
    const char* name;
    void (*prepare)(FCondition&);
    std::vector<bool> waits;
};

const SignalCase kSignalCases[] = {
    {"nothing", [](FCondition&) {}, {false}},
    {"signal is remembered, once", [](FCondition& c) { c.signal(); }, {true, false}},
    {"two signals count as one", [](FCondition& c) { c.signal(); c.signal(); }, {true, false}},
    {"signalAll without waiters lets one wait through", [](FCondition& c) { c.signalAll(); }, {true, false}},
    {"reset forgets the signal", [](FCondition& c) { c.signal(); c.reset(); }, {false}},
};

TEST(ConditionSignal, MemoryOfSignals) {
    for (const SignalCase& c : kSignalCases) {
        SCOPED_TRACE(c.name);
        FCondition condition;
        c.prepare(condition);
        for (bool expected : c.waits) EXPECT_EQ(condition.wait(0), expected);
    }
}

TEST(ConditionSignal, UnlimitedWaitPassesOnARememberedSignal) {
    FCondition condition;
    condition.signal();
    condition.wait();
    condition.signal();
    EXPECT_TRUE(condition.wait(-1));
    EXPECT_FALSE(condition.wait(0));
}

TEST(ConditionSignal, TimedWaitLastsAtLeastItsTime) {
    FCondition condition;
    const int64_t start = plat::clock::nowNs();
    EXPECT_FALSE(condition.wait(40));
    EXPECT_GE(plat::clock::nowNs() - start, 40'000'000);
}

TEST(ConditionSignal, SignalAllReleasesEveryWaiterAndClearsTheCount) {
    constexpr int kWaiters = 3;
    FCondition condition;
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i)
        waiters.emplace_back([&] {
            condition.wait();
            ++released;
        });
    ASSERT_TRUE(eventually([&] { return condition.countWaiters() == kWaiters; }));
    condition.signalAll();
    EXPECT_TRUE(eventually([&] { return released == kWaiters; }));
    for (std::thread& waiter : waiters) waiter.join();
    EXPECT_FALSE(condition.wait(0));
}

TEST(ConditionSignal, SignalReleasesOneWaiterOnly) {
    FCondition condition;
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&] {
            condition.wait();
            ++released;
        });
    ASSERT_TRUE(eventually([&] { return condition.countWaiters() == 2; }));
    condition.signal();
    ASSERT_TRUE(eventually([&] { return released == 1; }));
    EXPECT_EQ(condition.countWaiters(), 1u);
    condition.signal();
    for (std::thread& waiter : waiters) waiter.join();
    EXPECT_EQ(released, 2);
}

TEST(ConditionSignal, WaiterTimingOutLeavesTheOtherWaiting) {
    FCondition condition;
    std::atomic<bool> longWaiterDone{false};
    std::thread longWaiter([&] {
        condition.wait();
        longWaiterDone = true;
    });
    ASSERT_TRUE(eventually([&] { return condition.countWaiters() == 1; }));
    EXPECT_FALSE(condition.wait(5));
    EXPECT_EQ(condition.countWaiters(), 1u);
    EXPECT_FALSE(longWaiterDone);
    condition.signal();
    longWaiter.join();
    EXPECT_TRUE(longWaiterDone);
}

}  // namespace
