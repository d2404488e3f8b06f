#include "base/flockfreequeue.h"

#include "base/cmtlockfreequeue.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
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

static_assert(std::is_base_of_v<CmTLockFreeQueue<void*>, FLockFreeQueue>);

// The typed queue holds values: capacity n holds n - 1, in order across the
// wrap; an empty queue leaves the destination as it was.
TEST(LockFreeQueue, TypedQueueHoldsValuesInOrderAcrossTheWrap) {
    CmTLockFreeQueue<std::string> queue(4);
    EXPECT_EQ(queue.getCapacity(), 4);
    for (const char* text : {"a", "b", "c"}) EXPECT_TRUE(queue.push(text));
    EXPECT_FALSE(queue.push("refused"));
    std::string out;
    ASSERT_TRUE(queue.pop(out));
    EXPECT_EQ(out, "a");
    EXPECT_TRUE(queue.push("d"));
    for (const char* text : {"b", "c", "d"}) {
        ASSERT_TRUE(queue.pop(out));
        EXPECT_EQ(out, text);
    }
    out = "kept";
    EXPECT_FALSE(queue.pop(out));
    EXPECT_EQ(out, "kept");

    CmTLockFreeQueue<int32> none(0);
    EXPECT_FALSE(none.push(1));
    int32 value = 7;
    EXPECT_FALSE(none.pop(value));
    EXPECT_EQ(value, 7);
}

}  // namespace
