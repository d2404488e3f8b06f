// The byte buffer pool: lending pooled memory first-fit, returning it,
// trimming, and use from several threads at once.
#include "storage/fbufferpool.h"

#include "base/cmowned.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Puts blocks of the given sizes into the pool, in that order.
void fill(FBufferPool& pool, std::initializer_list<uint32> sizes) {
    for (uint32 size : sizes) pool.giveBackBuffer(new CmBuffer(size));
}

TEST(BufferPool, TakeFromAnEmptyPoolGrowsTheBuffer) {
    FBufferPool pool;
    CmBuffer buffer;
    pool.take(&buffer, 1024);
    EXPECT_EQ(buffer.getBuffer().getSize(), 1024u);
    EXPECT_EQ(pool.count(), 0);
}

TEST(BufferPool, GivenBackMemoryIsLentAgainWhole) {
    FBufferPool pool;
    CmBuffer first(4096);
    uint8* block = first.getBuffer().getData();
    first.getBuffer().setFillSize(10);
    pool.giveBack(&first);
    EXPECT_EQ(first.getBuffer().getSize(), 0u);
    EXPECT_EQ(pool.count(), 1);

    CmBuffer second;
    pool.take(&second, 1024);
    EXPECT_EQ(second.getBuffer().getData(), block);
    EXPECT_EQ(second.getBuffer().getSize(), 4096u);
    EXPECT_EQ(second.getBuffer().getFillSize(), 10u);
    EXPECT_EQ(pool.count(), 0);
}

TEST(BufferPool, FirstBlockLargeEnoughWins) {
    FBufferPool pool;
    fill(pool, {512, 2048, 4096});
    CmBuffer buffer;
    pool.take(&buffer, 1024);
    EXPECT_EQ(buffer.getBuffer().getSize(), 2048u);
    ASSERT_EQ(pool.count(), 2);
    CmOwned<CmBuffer> rest(pool.takeBuffer(1));
    EXPECT_EQ(rest->getBuffer().getSize(), 512u);
}

TEST(BufferPool, BufferWithMemoryIsOnlyGrown) {
    FBufferPool pool;
    fill(pool, {8192});
    CmBuffer buffer(100);
    pool.take(&buffer, 1024);
    EXPECT_EQ(buffer.getBuffer().getSize(), 1024u);
    EXPECT_EQ(pool.count(), 1);
}

TEST(BufferPool, EmptyBuffersAndZeroSizesChangeNothing) {
    FBufferPool pool;
    CmBuffer empty;
    pool.giveBack(&empty);
    pool.giveBackBuffer(new CmBuffer);
    pool.giveBackBuffer(nullptr);
    EXPECT_EQ(pool.count(), 0);

    fill(pool, {64});
    pool.take(&empty, 0);
    EXPECT_EQ(empty.getBuffer().getSize(), 0u);
    CmOwned<CmBuffer> made(pool.takeBuffer(0));
    EXPECT_EQ(made->getBuffer().getSize(), 0u);
    EXPECT_EQ(pool.count(), 1);
}

TEST(BufferPool, TakeBufferHandsOverAPooledOneOrMakesOne) {
    FBufferPool pool;
    auto* given = new CmBuffer(300);
    pool.giveBackBuffer(given);
    CmOwned<CmBuffer> taken(pool.takeBuffer(200));
    EXPECT_EQ(taken.get(), given);
    CmOwned<CmBuffer> made(pool.takeBuffer(200));
    EXPECT_NE(made.get(), given);
    EXPECT_EQ(made->getBuffer().getSize(), 200u);
}

TEST(BufferPool, TrimReleasesTheBuffersGivenBackLast) {
    FBufferPool pool;
    fill(pool, {100, 200, 300});
    pool.trim(-1);
    EXPECT_EQ(pool.count(), 3);
    pool.trim(1);
    ASSERT_EQ(pool.count(), 1);
    CmOwned<CmBuffer> kept(pool.takeBuffer(1));
    EXPECT_EQ(kept->getBuffer().getSize(), 100u);
}

TEST(BufferPool, ManyThreadsLendAndReturn) {
    FBufferPool pool;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pool] {
            for (int i = 0; i < 500; ++i) {
                CmBuffer buffer;
                pool.take(&buffer, 1024);
                buffer.getBuffer().fill(0xAB);
                pool.giveBack(&buffer);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_GE(pool.count(), 1);
    EXPECT_LE(pool.count(), 4);
}

}  // namespace
