#include "audiofiles/audiobufferpool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

bool allBytesAre(const AudioBuffer& buffer, uint8 value) {
    return std::all_of(buffer.getData(), buffer.getData() + buffer.getCapacity(),
                       [value](uint8 byte) { return byte == value; });
}

void releaseFilled(AudioBufferPool& pool, uint32 size, uint8 fill) {
    AudioBuffer buffer(size);
    std::memset(buffer.getData(), fill, size);
    pool.release(buffer);
    ASSERT_EQ(buffer.getCapacity(), 0u);
    ASSERT_EQ(buffer.getData(), nullptr);
}

// Releases buffers of these sizes in this order, each filled with its size's low byte.
void releaseSized(AudioBufferPool& pool, std::initializer_list<uint32> sizes) {
    for (uint32 size : sizes) releaseFilled(pool, size, uint8(size & 0xFF));
}

TEST(AudioBuffer, ReserveGrowsZeroFilledAndKeepsWhatIsLargeEnough) {
    AudioBuffer buffer(256);
    ASSERT_EQ(buffer.getCapacity(), 256u);
    EXPECT_TRUE(allBytesAre(buffer, 0));
    std::memset(buffer.getData(), 7, 256);
    buffer.setFill(100);

    for (uint32 size : {0u, 100u, 256u}) {
        buffer.reserve(size);
        EXPECT_EQ(buffer.getCapacity(), 256u);
        EXPECT_EQ(buffer.getFill(), 100u);
        EXPECT_TRUE(allBytesAre(buffer, 7));
    }
    buffer.reserve(1000);
    EXPECT_EQ(buffer.getCapacity(), 1000u);
    EXPECT_EQ(buffer.getFill(), 0u);
    EXPECT_TRUE(allBytesAre(buffer, 0));
}

TEST(AudioBuffer, TakeStorageMovesTheBlock) {
    AudioBuffer source(64);
    source.setFill(10);
    uint8* block = source.getData();
    AudioBuffer target(32);
    target.setFill(5);
    EXPECT_EQ(target.takeStorage(source), block);
    EXPECT_EQ(target.getData(), block);
    EXPECT_EQ(target.getCapacity(), 64u);
    EXPECT_EQ(target.getFill(), 0u);
    EXPECT_EQ(source.getData(), nullptr);
    EXPECT_EQ(source.getCapacity(), 0u);
    EXPECT_EQ(source.getFill(), 0u);
}

TEST(AudioBufferPool, AcquireTakesTheLastReleasedStorageThatFits) {
    AudioBufferPool pool(15);
    releaseSized(pool, {4096, 512});
    AudioBuffer target;
    pool.acquire(target, 1000);
    EXPECT_EQ(target.getCapacity(), 4096u);
    EXPECT_TRUE(allBytesAre(target, 4096 & 0xFF));  // the last user's contents
    EXPECT_EQ(pool.count(), 1);

    AudioBuffer small;
    pool.acquire(small, 100);
    EXPECT_EQ(small.getCapacity(), 512u);
    EXPECT_EQ(pool.count(), 0);

    // Nothing pooled fits: new zero-filled storage of the size.
    releaseSized(pool, {300, 200});
    AudioBuffer fresh;
    pool.acquire(fresh, 301);
    EXPECT_EQ(fresh.getCapacity(), 301u);
    EXPECT_TRUE(allBytesAre(fresh, 0));
    EXPECT_EQ(pool.count(), 2);

    // Last to first: of two that fit, the later one.
    releaseSized(pool, {250});
    AudioBuffer later;
    pool.acquire(later, 210);
    EXPECT_EQ(later.getCapacity(), 250u);
}

TEST(AudioBufferPool, AcquireIntoHeldStorageGrowsItWithoutThePool) {
    AudioBufferPool pool(15);
    releaseSized(pool, {4096});
    AudioBuffer target(256);
    std::memset(target.getData(), 9, 256);
    pool.acquire(target, 1000);
    EXPECT_EQ(target.getCapacity(), 1000u);
    EXPECT_TRUE(allBytesAre(target, 0));
    EXPECT_EQ(pool.count(), 1);

    AudioBuffer none;
    pool.acquire(none, 0);
    EXPECT_EQ(none.getCapacity(), 0u);
    EXPECT_EQ(pool.count(), 1);
}

TEST(AudioBufferPool, ReleaseBeyondTheLimitDropsTheSmallest) {
    AudioBufferPool limited(15);
    releaseSized(limited, {900, 300, 700, 500, 600, 800, 1000, 1100, 1200, 1300, 1400, 1500, 1600});
    releaseFilled(limited, 100, 1);
    releaseFilled(limited, 100, 2);
    ASSERT_EQ(limited.count(), 15);
    releaseSized(limited, {2000});
    EXPECT_EQ(limited.count(), 15);
    // Of the two smallest, the first in the pool went.
    limited.trimTo(14);  // drops the 2000 just released, the last entry
    AudioBuffer last;
    limited.acquire(last, 100);
    EXPECT_EQ(last.getCapacity(), 100u);
    EXPECT_TRUE(allBytesAre(last, 2));
    AudioBuffer next;
    limited.acquire(next, 100);
    EXPECT_EQ(next.getCapacity(), 1600u);

    AudioBufferPool unlimited(-1);
    for (int32 i = 0; i < 40; ++i) releaseSized(unlimited, {uint32(16 + i)});
    EXPECT_EQ(unlimited.count(), 40);
}

TEST(AudioBufferPool, PreallocateAndTrim) {
    AudioBufferPool pool(0);
    pool.preallocate(4, 128);
    EXPECT_EQ(pool.count(), 4);
    pool.preallocate(2, 128);
    EXPECT_EQ(pool.count(), 4);
    pool.addBuffer(64);
    EXPECT_EQ(pool.count(), 5);
    pool.trimTo(-1);
    EXPECT_EQ(pool.count(), 5);
    // Trimming drops the last buffers first: the 64-byte one goes.
    pool.trimTo(4);
    AudioBuffer target;
    pool.acquire(target, 1);
    EXPECT_EQ(target.getCapacity(), 128u);
    pool.trimTo(0);
    EXPECT_EQ(pool.count(), 0);
}

// Threads acquire, write a pattern of their own, check it and release.
TEST(AudioBufferPool, ServesSeveralThreads) {
    AudioBufferPool pool(15);
    std::atomic<int32> corrupted{0};
    std::vector<std::thread> threads;
    for (int32 t = 0; t < 8; ++t) {
        threads.emplace_back([&pool, &corrupted, t] {
            for (int32 round = 0; round < 500; ++round) {
                AudioBuffer buffer;
                const uint32 size = 64u << ((round + t) % 6);
                pool.acquire(buffer, size);
                if (buffer.getCapacity() < size) {
                    ++corrupted;
                    continue;
                }
                std::memset(buffer.getData(), t, size);
                if (std::any_of(buffer.getData(), buffer.getData() + size, [t](uint8 b) { return b != t; }))
                    ++corrupted;
                pool.release(buffer);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(corrupted.load(), 0);
    EXPECT_LE(pool.count(), 15);
    EXPECT_GE(pool.count(), 1);
}

}  // namespace
