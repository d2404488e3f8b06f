// The read-block cache over a file held in memory: block sizes, copies across
// block boundaries, replacement by age, failed loads, writes, trimming and
// reserving, and several readers of one file at once.
#include "audiofiles/audioblockbuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

AudioFile* fileNamed(uintptr_t n) { return reinterpret_cast<AudioFile*>(n * 16); }

// A file of the given size whose byte at offset i is i * 7 mod 251, read
// through a counted reader that can be made to fail.
struct FakeFile {
    std::vector<uint8> bytes;
    std::atomic<int32> reads{0};
    std::atomic<bool> failing{false};

    explicit FakeFile(size_t size) : bytes(size) {
        for (size_t i = 0; i < size; ++i) bytes[i] = uint8(i * 7 % 251);
    }
    AudioBlockBuffers::BlockReader reader() {
        return [this](int64 offset, int32 size, uint8* into) -> int32 {
            reads++;
            if (failing || offset >= int64(bytes.size())) return 0;
            const int32 n = int32(std::min<int64>(size, int64(bytes.size()) - offset));
            std::memcpy(into, bytes.data() + offset, size_t(n));
            return n;
        };
    }
};

TEST(AudioBlockCache, NewCachesTakeFiveBlockSizesInTurn) {
    AudioBlockCacheList list;
    const int32 expected[] = {327680, 317440, 307200, 296960, 286720, 327680, 317440};
    for (int32 i = 0; i < 7; ++i) EXPECT_EQ(list.acquire(fileNamed(i + 1))->getBlockSize(), expected[i]) << i;
    AudioBlockBuffers* again = list.acquire(fileNamed(2));
    EXPECT_EQ(again->getBlockSize(), 317440) << "a file keeps its cache";
    EXPECT_EQ(list.cacheCount(), 7);
}

TEST(AudioBlockCache, CopiesAcrossABlockBoundaryFromTwoBlocks) {
    AudioBlockCacheList list;
    AudioBlockBuffers* cache = list.acquire(fileNamed(1));
    const int32 blockSize = cache->getBlockSize();
    FakeFile file(size_t(blockSize) * 3);
    std::vector<uint8> out(400);
    const int64 position = blockSize - 200;
    ASSERT_EQ(cache->copy(position, 400, out.data(), file.reader()), 400);
    EXPECT_EQ(file.reads, 2);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), file.bytes.begin() + position));
    EXPECT_EQ(cache->copy(position, 400, out.data(), file.reader()), 400);
    EXPECT_EQ(file.reads, 2) << "served from the cache";
}

TEST(AudioBlockCache, CopiesStopWhereTheBlocksEnd) {
    AudioBlockCacheList list;
    AudioBlockBuffers* cache = list.acquire(fileNamed(1));
    FakeFile file(1000);
    std::vector<uint8> out(600);
    EXPECT_EQ(cache->copy(800, 600, out.data(), file.reader()), 200) << "a short last block";
    EXPECT_EQ(cache->copy(1000, 10, out.data(), file.reader()), 0) << "at the end of what the block holds";
}

TEST(AudioBlockCache, AFifthIndexReplacesTheOldestBlock) {
    AudioBlockCacheList list;
    AudioBlockBuffers* cache = list.acquire(fileNamed(1));
    std::lock_guard guard(cache->getLock());
    AudioBlockBuffer* taken[4];
    for (int32 i = 0; i < 4; ++i) taken[i] = cache->takeBlock(i);
    EXPECT_EQ(cache->takeBlock(9), taken[0]);
    EXPECT_EQ(cache->findBlock(9), taken[0]);
    EXPECT_EQ(cache->findBlock(0), nullptr);
    EXPECT_EQ(cache->findBlock(3), taken[3]);
    EXPECT_EQ(cache->takeBlock(10), taken[1]);
    EXPECT_EQ(cache->takeBlock(11), taken[2]);
    EXPECT_EQ(cache->takeBlock(12), taken[3]);
    EXPECT_EQ(cache->takeBlock(13), taken[0]) << "the block taken first of the four";
}

TEST(AudioBlockCache, ABlockWhoseLoadFailedIsNotFoundUnderItsNewIndex) {
    AudioBlockCacheList list;
    AudioBlockBuffers* cache = list.acquire(fileNamed(1));
    const int64 blockSize = cache->getBlockSize();
    FakeFile file(size_t(blockSize) * 6);
    std::vector<uint8> out(16);
    for (int64 index = 0; index < 4; ++index)
        ASSERT_EQ(cache->copy(index * blockSize, 16, out.data(), file.reader()), 16);
    file.failing = true;
    EXPECT_EQ(cache->copy(4 * blockSize, 16, out.data(), file.reader()), -1);
    std::lock_guard guard(cache->getLock());
    EXPECT_EQ(cache->findBlock(4), nullptr);
    EXPECT_EQ(cache->findBlock(0), nullptr) << "the oldest block was given up, not kept with old bytes";
}

TEST(AudioBlockCache, BytesWrittenReachLaterReads) {
    AudioBlockCacheList list;
    AudioFile* owner = fileNamed(1);
    AudioBlockBuffers* cache = list.acquire(owner);
    FakeFile file(4096);
    std::vector<uint8> out(8);
    ASSERT_EQ(cache->copy(100, 8, out.data(), file.reader()), 8);
    std::fill_n(file.bytes.begin() + 104, 2, uint8(0xEE));
    list.forget(owner, 104, 2);
    ASSERT_EQ(cache->copy(100, 8, out.data(), file.reader()), 8);
    EXPECT_EQ(out[4], 0xEE);
    EXPECT_EQ(out[5], 0xEE);
    EXPECT_EQ(file.reads, 2);
}

TEST(AudioBlockCache, IdleCachesBeyondTheLimitAreTrimmedLeastRecentFirst) {
    AudioBlockCacheList list;
    list.setStreamCount(5);  // room for 14
    for (int32 i = 0; i < 9; ++i) list.releaseUse(list.acquire(fileNamed(i + 1)));
    EXPECT_EQ(list.cacheCount(), 9);
    list.reserveBlocks(2);  // room for 8, nothing trimmed yet
    EXPECT_EQ(list.cacheCount(), 9);
    AudioBlockBuffers* first = list.acquire(fileNamed(1));
    list.releaseUse(first);
    EXPECT_EQ(list.cacheCount(), 8);
    EXPECT_EQ(list.acquire(fileNamed(1)), first) << "acquired last, kept";
    EXPECT_EQ(list.acquire(fileNamed(2))->getBlockSize(), AudioBlockBuffers::kBlockStorage - 4 * 10240)
        << "the least recently acquired went: file 2's cache is new";
}

TEST(AudioBlockCache, ReservingFillsThePoolAndSettingTheCountShrinksIt) {
    struct Case {
        int32 cachedBlocks, pooled, streams, expectedPool;
    } cases[] = {{0, 0, 3, 16}, {4, 0, 3, 12}, {0, 5, 3, 16}, {0, 20, 3, 20}};
    for (const Case& c : cases) {
        AudioBlockCacheList list;
        AudioBlockBuffers* cache = list.acquire(fileNamed(1));
        {
            std::lock_guard guard(cache->getLock());
            for (int32 i = 0; i < c.cachedBlocks; ++i) cache->takeBlock(i);
        }
        for (int32 i = 0; i < c.pooled; ++i) list.getPool().addBuffer(AudioBlockBuffers::kBlockStorage);
        list.reserveBlocks(c.streams);
        EXPECT_EQ(list.getStreamCount(), c.streams);
        EXPECT_EQ(list.getPool().count(), c.expectedPool) << c.cachedBlocks << " cached, " << c.pooled << " pooled";
    }
    AudioBlockCacheList list;
    list.reserveBlocks(3);
    list.setStreamCount(1);
    EXPECT_EQ(list.getPool().count(), 8);
}

TEST(AudioBlockCache, ReleasedCachesGiveTheirStorageToThePool) {
    AudioBlockCacheList list;
    AudioBlockBuffers* cache = list.acquire(fileNamed(1));
    FakeFile file(size_t(cache->getBlockSize()) * 2);
    std::vector<uint8> out(16);
    cache->copy(cache->getBlockSize() - 8, 16, out.data(), file.reader());
    list.removeFile(fileNamed(1));
    EXPECT_EQ(list.cacheCount(), 0);
    EXPECT_EQ(list.getPool().count(), 2);
}

TEST(AudioBlockCache, FourThreadsReadOneFileThroughOneCache) {
    AudioBlockCacheList list;
    FakeFile file(size_t(AudioBlockBuffers::kBlockStorage) * 6 + 123);
    std::atomic<int32> wrong{0};
    std::vector<std::thread> readers;
    for (int32 t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            AudioBlockBuffers* cache = list.acquire(fileNamed(1));
            std::vector<uint8> out(50000);
            const auto reader = file.reader();
            for (int64 position = t * 977; position < int64(file.bytes.size()); position += 40000) {
                const int64 got = cache->copy(position, int64(out.size()), out.data(), reader);
                const int64 expected = std::min<int64>(int64(out.size()), int64(file.bytes.size()) - position);
                if (got != expected || !std::equal(out.begin(), out.begin() + got, file.bytes.begin() + position))
                    wrong++;
            }
            list.releaseUse(cache);
        });
    }
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(list.cacheCount(), 1);
}

}  // namespace
