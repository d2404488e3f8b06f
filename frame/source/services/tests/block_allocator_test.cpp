// The first-fit block allocator. Payloads are rounded up to multiples of 8,
// so the requests below are given with the sizes they round to in comments.
#include "services/fblockallocator.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

uint8_t* bytes(void* p) { return static_cast<uint8_t*>(p); }

TEST(BlockAllocator, AFreedPieceIsReusedWholeWhenNotMuchLarger) {
    FBlockAllocator allocator(163840);
    void* piece = allocator.allocate(100);  // 104
    allocator.allocate(8);
    allocator.free(piece);
    EXPECT_EQ(allocator.allocate(60), piece);  // 64: twice that is not below 104
    EXPECT_EQ(FBlockAllocator::usableSize(piece), 104u);
}

TEST(BlockAllocator, AMuchLargerFreePieceIsSplit) {
    FBlockAllocator allocator(163840);
    void* piece = allocator.allocate(100);  // 104
    allocator.allocate(8);
    allocator.free(piece);
    EXPECT_EQ(allocator.allocate(30), piece);  // 32, leaving 104 - 32 - 8 = 64 free behind it
    EXPECT_EQ(FBlockAllocator::usableSize(piece), 32u);
    void* rest = allocator.allocate(64);
    EXPECT_EQ(rest, bytes(piece) + 32 + FBlockAllocator::kHeaderSize);
    EXPECT_EQ(FBlockAllocator::usableSize(rest), 64u);
}

TEST(BlockAllocator, TwoNeighbouringFreePiecesMergeForALargerRequest) {
    FBlockAllocator allocator(163840);
    void* first = allocator.allocate(20);  // 24
    void* second = allocator.allocate(30);  // 32
    allocator.allocate(8);
    allocator.free(first);
    allocator.free(second);
    EXPECT_EQ(allocator.allocate(50), first);  // 56 <= 24 + 8 + 32
    EXPECT_EQ(FBlockAllocator::usableSize(first), 64u);
}

TEST(BlockAllocator, ALargeRequestDoublesTheBlockSizeFirst) {
    FBlockAllocator allocator(163840);
    void* large = allocator.allocate(100000);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(allocator.getBlockSize(), 327680u);
    EXPECT_EQ(allocator.countBlocks(), 1);
    allocator.allocate(200000);  // still fits behind the first piece
    EXPECT_EQ(allocator.countBlocks(), 1);
    allocator.allocate(200000);
    EXPECT_EQ(allocator.countBlocks(), 2);
    EXPECT_EQ(allocator.getBlockSize(), 655360u);
}

TEST(BlockAllocator, AFullBlockIsFollowedByANewOne) {
    FBlockAllocator allocator(64);
    uint8_t* a = bytes(allocator.allocate(24));
    uint8_t* b = bytes(allocator.allocate(24));
    EXPECT_EQ(b, a + 24 + FBlockAllocator::kHeaderSize);
    EXPECT_EQ(allocator.countBlocks(), 1);
    allocator.allocate(24);
    EXPECT_EQ(allocator.countBlocks(), 2);
}

TEST(BlockAllocator, EveryPayloadIsAlignedAndZeroRequestsGetEightBytes) {
    FBlockAllocator allocator(4096);
    for (const uint32 size : {0u, 1u, 3u, 7u, 13u, 100u}) {
        void* p = allocator.allocate(size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % FBlockAllocator::kAlignment, 0u) << size;
        EXPECT_GE(FBlockAllocator::usableSize(p), size == 0 ? 8u : size);
        *static_cast<double*>(p) = 1.0;
    }
    allocator.free(nullptr);
}

TEST(BlockAllocator, RefusesRequestsBeyondItsSizeField) {
    FBlockAllocator allocator(4096);
    EXPECT_EQ(allocator.allocate(FBlockAllocator::kMaxRequest + 1), nullptr);
    EXPECT_EQ(allocator.countBlocks(), 0);
}

TEST(BlockAllocator, ATinyFirstBlockSizeStillGrows) {
    FBlockAllocator allocator(0);
    EXPECT_NE(allocator.allocate(40), nullptr);
    EXPECT_GE(allocator.getBlockSize(), 80u);
}

}  // namespace
