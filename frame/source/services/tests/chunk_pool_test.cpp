// The chunk pool: blocks carved in address order from chunks of
// blocksPerChunk, a new chunk only when every block is taken, freed blocks
// reused first, and every block aligned to 8 bytes.
#include "services/fchunkpool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(ChunkPool, CarvesBlocksInOrderAndTakesANewChunkWhenFull) {
    FChunkPool pool(500, 68);
    EXPECT_EQ(pool.getBlockSize(), 72u);  // 68 rounded to a multiple of 8
    EXPECT_EQ(pool.countChunks(), 0);
    std::vector<uint8_t*> blocks;
    for (int i = 0; i < 500; ++i) blocks.push_back(static_cast<uint8_t*>(pool.allocate()));
    EXPECT_EQ(pool.countChunks(), 1);
    for (int i = 1; i < 500; ++i) EXPECT_EQ(blocks[i], blocks[0] + i * 72);
    void* next = pool.allocate();
    EXPECT_EQ(pool.countChunks(), 2);
    EXPECT_TRUE(next < blocks[0] || next > blocks[499]);
}

TEST(ChunkPool, ReusesTheLastFreedBlockFirst) {
    FChunkPool pool(4, 16);
    void* a = pool.allocate();
    void* b = pool.allocate();
    pool.free(a);
    pool.free(b);
    pool.free(nullptr);
    EXPECT_EQ(pool.allocate(), b);
    EXPECT_EQ(pool.allocate(), a);
    EXPECT_EQ(pool.countChunks(), 1);
}

TEST(ChunkPool, AlignsEveryBlockToEightBytes) {
    for (const uint32 size : {1u, 4u, 13u, 68u, 100u}) {
        FChunkPool pool(3, size);
        EXPECT_GE(pool.getBlockSize(), sizeof(void*));
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(reinterpret_cast<uintptr_t>(pool.allocate()) % FChunkPool::kAlignment, 0u) << size;
    }
}

TEST(ChunkPool, AChunkHoldsAtLeastOneBlock) {
    FChunkPool pool(0, 8);
    EXPECT_EQ(pool.getBlocksPerChunk(), 1u);
    pool.allocate();
    pool.allocate();
    EXPECT_EQ(pool.countChunks(), 2);
}

}  // namespace
