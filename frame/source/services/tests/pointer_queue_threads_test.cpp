#include "base/flockedqueue.h"
#include "base/flockfreequeue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

void* token(uintptr_t n) { return reinterpret_cast<void*>(n); }

// A small ring, so that the indices wrap many times over.
TEST(PointerQueueThreads, LockFreeQueueHandsAMillionPointersOverInOrder) {
    constexpr uintptr_t kCount = 1'000'000;
    FLockFreeQueue queue(64);
    std::thread producer([&] {
        for (uintptr_t n = 1; n <= kCount; ++n)
            while (!queue.push(token(n))) std::this_thread::yield();
    });
    uintptr_t expected = 1;
    uintptr_t outOfOrder = 0;
    while (expected <= kCount) {
        void* pointer = queue.pop();
        if (!pointer) {
            std::this_thread::yield();
            continue;
        }
        if (pointer != token(expected)) ++outOfOrder;
        ++expected;
    }
    producer.join();
    EXPECT_EQ(outOfOrder, 0u);
    EXPECT_EQ(queue.pop(), nullptr);
}

// Several producers and consumers at once: every pointer comes out exactly once.
TEST(PointerQueueThreads, LockedQueueServesManyThreads) {
    constexpr int kProducers = 4;
    constexpr int kConsumers = 3;
    constexpr uintptr_t kEach = 20'000;
    constexpr uintptr_t kTotal = kProducers * kEach;
    FLockedQueue queue;
    std::vector<std::atomic<int>> seen(kTotal + 1);
    std::atomic<uintptr_t> taken{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; ++p)
        threads.emplace_back([&, p] {
            for (uintptr_t i = 1; i <= kEach; ++i) {
                const uintptr_t n = p * kEach + i;
                if (n % 2)
                    queue.pushBack(token(n));
                else
                    queue.pushFront(token(n));
            }
        });
    for (int c = 0; c < kConsumers; ++c)
        threads.emplace_back([&, c] {
            while (taken < kTotal) {
                void* pointer = c % 2 ? queue.popFront() : queue.popBack();
                if (!pointer) {
                    std::this_thread::yield();
                    continue;
                }
                ++seen[reinterpret_cast<uintptr_t>(pointer)];
                ++taken;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_TRUE(queue.isEmpty());
    int wrong = 0;
    for (uintptr_t n = 1; n <= kTotal; ++n) wrong += seen[n] != 1;
    EXPECT_EQ(wrong, 0);
}

}  // namespace
