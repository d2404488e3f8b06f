// The fixed-size block cache: freed blocks wait, up to the bound, for the
// next allocations in last-in first-out order; beyond it they go back to the heap.
#include "services/ffixedblockcache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

TEST(FixedBlockCache, KeepsUpToItsBoundAndReusesTheLastFreed) {
    FFixedBlockCache cache(2000, 112);
    std::vector<void*> blocks;
    for (int i = 0; i < 3000; ++i) blocks.push_back(cache.allocate());
    EXPECT_EQ(cache.getFreeCount(), 0);
    for (void* block : blocks) cache.free(block);
    EXPECT_EQ(cache.getFreeCount(), 2000);
    void* last = cache.allocate();
    void* beforeLast = cache.allocate();
    EXPECT_EQ(last, blocks[1999]);
    EXPECT_EQ(beforeLast, blocks[1998]);
    EXPECT_EQ(cache.getFreeCount(), 1998);
    cache.free(last);
    cache.free(beforeLast);
}

TEST(FixedBlockCache, BlocksHoldAtLeastAPointer) {
    FFixedBlockCache cache(4, 1);
    EXPECT_EQ(cache.getBlockSize(), sizeof(void*));
    void* block = cache.allocate();
    cache.free(block);
    EXPECT_EQ(cache.allocate(), block);
    cache.free(block);
}

TEST(FixedBlockCache, WithoutRoomEveryBlockGoesBackToTheHeap) {
    FFixedBlockCache cache(0, 88);
    cache.free(cache.allocate());
    cache.free(nullptr);
    EXPECT_EQ(cache.getFreeCount(), 0);
}

TEST(FixedBlockCache, BlocksAreUsableForTheirWholeSize) {
    FFixedBlockCache cache(10, 88);
    auto* bytes = static_cast<unsigned char*>(cache.allocate());
    for (int i = 0; i < 88; ++i) bytes[i] = static_cast<unsigned char>(i);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % alignof(std::max_align_t), 0u);
    cache.free(bytes);
}

}  // namespace
