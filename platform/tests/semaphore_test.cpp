#include "platform/clock/clock.h"
#include "platform/threads/semaphore.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using plat::threads::Semaphore;

constexpr int64_t kNsPerMs = 1'000'000;
constexpr int64_t kGenerousNs = 10'000 * kNsPerMs;

TEST(Semaphore, CountsAdmitThatManyWaits) {
    Semaphore semaphore(2);
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_FALSE(semaphore.wait(0));
    semaphore.post(3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(semaphore.wait(0));
    EXPECT_FALSE(semaphore.wait(0));
}

TEST(Semaphore, NegativeInitialCountIsEmpty) {
    Semaphore semaphore(-4);
    EXPECT_FALSE(semaphore.wait(0));
}

TEST(Semaphore, TimedWaitLastsAtLeastItsTime) {
    Semaphore semaphore;
    const int64_t start = plat::clock::nowNs();
    EXPECT_FALSE(semaphore.wait(30 * kNsPerMs));
    EXPECT_GE(plat::clock::nowNs() - start, 30 * kNsPerMs);
}

TEST(Semaphore, PostWakesAWaiter) {
    Semaphore semaphore;
    std::thread waiter([&] { EXPECT_TRUE(semaphore.wait(kGenerousNs)); });
    semaphore.post();
    waiter.join();
}

// Each waiter announces itself through postThenWait, so once all have
// announced, all are waiting: a single release must free every one of them.
TEST(Semaphore, ReleaseAllFreesEveryCurrentWaiterAndBanksNothing) {
    constexpr int kWaiters = 3;
    Semaphore arrived;
    Semaphore gate;
    Semaphore done;
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i)
        waiters.emplace_back([&] {
            Semaphore::postThenWait(arrived, gate);
            done.post();
        });
    for (int i = 0; i < kWaiters; ++i) ASSERT_TRUE(arrived.wait(kGenerousNs));
    gate.releaseAllWaiters();
    int released = 0;
    for (int i = 0; i < kWaiters; ++i) released += done.wait(kGenerousNs) ? 1 : 0;
    EXPECT_EQ(released, kWaiters);
    EXPECT_FALSE(gate.wait(0));
    gate.post(kWaiters - released);  // unblock stragglers so the test can end
    for (std::thread& waiter : waiters) waiter.join();
}

TEST(Semaphore, ReleaseAllWithoutWaitersChangesNothing) {
    Semaphore semaphore(1);
    semaphore.releaseAllWaiters();
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_FALSE(semaphore.wait(0));
}

TEST(Semaphore, PostThenWaitOnOneSemaphoreTakesItsOwnPost) {
    Semaphore semaphore;
    Semaphore::postThenWait(semaphore, semaphore);
    EXPECT_FALSE(semaphore.wait(0));
}

}  // namespace
