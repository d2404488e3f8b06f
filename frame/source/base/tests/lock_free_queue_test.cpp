#include "base/flockfreequeue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int slot[8];
void* p(int i) { return &slot[i]; }

std::vector<void*> released;
void recordRelease(void* pointer) { released.push_back(pointer); }

TEST(LockFreeQueue, CapacityFourHoldsThreeInOrderAcrossTheWrap) {
    FLockFreeQueue queue(4);
    EXPECT_TRUE(queue.push(p(0)));
    EXPECT_TRUE(queue.push(p(1)));
    EXPECT_TRUE(queue.push(p(2)));
    EXPECT_FALSE(queue.push(p(3)));  // read index 0, write index 3: full
    EXPECT_EQ(queue.pop(), p(0));
    EXPECT_TRUE(queue.push(p(3)));  // wraps to slot 0
    EXPECT_FALSE(queue.push(p(4)));
    for (int i : {1, 2, 3}) EXPECT_EQ(queue.pop(), p(i));
    EXPECT_EQ(queue.pop(), nullptr);
}

TEST(LockFreeQueue, NoCapacityRefusesEverything) {
    for (int32 capacity : {0, -5}) {
        FLockFreeQueue queue(capacity);
        EXPECT_EQ(queue.getCapacity(), 0);
        EXPECT_FALSE(queue.push(p(0)));
        EXPECT_EQ(queue.pop(), nullptr);
    }
}

// A null in the queue does not stop the release of what follows it.
TEST(LockFreeQueue, DestructionReleasesEveryQueuedPointer) {
    released.clear();
    {
        FLockFreeQueue queue(8, recordRelease);
        queue.push(p(0));
        queue.push(nullptr);
        queue.push(p(1));
    }
    EXPECT_EQ(released, (std::vector<void*>{p(0), p(1)}));
}

TEST(LockFreeQueue, ClearEmptiesWithoutAReleaseFunction) {
    FLockFreeQueue queue(4);
    queue.push(p(0));
    queue.push(p(1));
    queue.clear();
    EXPECT_EQ(queue.pop(), nullptr);
    EXPECT_TRUE(queue.push(p(2)));
}

}  // namespace
