#include "base/flockedqueue.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

int a, b, x;

TEST(LockedQueue, BothEnds) {
    FLockedQueue queue;
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(queue.popFront(), nullptr);
    EXPECT_EQ(queue.popBack(), nullptr);
    ASSERT_TRUE(queue.pushBack(&a));
    ASSERT_TRUE(queue.pushBack(&b));
    ASSERT_TRUE(queue.pushFront(&x));
    EXPECT_FALSE(queue.isEmpty());
    EXPECT_EQ(queue.popFront(), &x);
    EXPECT_EQ(queue.popBack(), &b);
    EXPECT_EQ(queue.popFront(), &a);
    EXPECT_TRUE(queue.isEmpty());
}

TEST(LockedQueue, MutexIsRecursiveForItsHolder) {
    FLockedQueue queue;
    std::lock_guard lock(queue.getMutex());
    EXPECT_TRUE(queue.pushBack(&a));
    EXPECT_EQ(queue.popFront(), &a);
}

}  // namespace
