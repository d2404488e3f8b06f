#include "services/fsemaphore.h"

#include "services/tests/eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(SemaphoreSignal, CountsAdmitWaits) {
    FSemaphore semaphore(1);
    EXPECT_TRUE(semaphore.wait(0));
    EXPECT_FALSE(semaphore.wait(0));
    semaphore.signal(2);
    EXPECT_TRUE(semaphore.wait(-1));
    EXPECT_TRUE(semaphore.wait(10));
    EXPECT_FALSE(semaphore.wait(0));
}

TEST(SemaphoreSignal, SignalBelowOneBanksNothing) {
    FSemaphore semaphore(0);
    semaphore.signal(0);
    semaphore.signal(-3);
    EXPECT_FALSE(semaphore.wait(0));
}

TEST(SemaphoreSignal, SignalBelowOneReleasesAWaiter) {
    FSemaphore semaphore(0);
    std::atomic<bool> taken{false};
    std::thread waiter([&] { taken = semaphore.wait(-1); });
    EXPECT_TRUE(eventually([&] {
        semaphore.signal(0);
        return taken.load();
    }));
    waiter.join();
    EXPECT_FALSE(semaphore.wait(0));
}

}  // namespace
