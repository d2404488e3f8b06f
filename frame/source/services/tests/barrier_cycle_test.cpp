#include "services/fbarrier.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(BarrierCycle, SingleThreadNeverBlocks) {
    FBarrier barrier(1);
    for (int i = 0; i < 100; ++i) barrier.wait();
}

// Each thread publishes the cycle it reached before meeting the others; once
// through the barrier every thread must be in this cycle or the next.
TEST(BarrierCycle, ThreeThreadsStayInStepForManyCycles) {
    constexpr int kThreads = 3;
    constexpr int kCycles = 10'000;
    FBarrier barrier(kThreads);
    std::array<std::atomic<int>, kThreads> reached{};
    std::atomic<int> outOfStep{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int cycle = 1; cycle <= kCycles; ++cycle) {
                reached[t] = cycle;
                barrier.wait();
                for (const std::atomic<int>& other : reached) {
                    const int seen = other;
                    if (seen < cycle || seen > cycle + 1) ++outOfStep;
                }
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(outOfStep, 0);
    for (const std::atomic<int>& last : reached) EXPECT_EQ(last, kCycles);
}

}  // namespace
