// The three pools under several threads at once: no block is handed out
// twice while in use, and what a thread writes into its block stays there.
#include "services/fblockallocator.h"
#include "services/fchunkpool.h"
#include "services/ffixedblockcache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 4;
constexpr int kRounds = 2000;
constexpr int kHeld = 16;

// Each thread keeps a few blocks filled with its own mark, checks them and
// gives them back in a shuffled order.
void stress(const std::function<void*(int round)>& allocate, const std::function<void(void*)>& release,
            size_t size) {
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<unsigned char*> held;
            for (int round = 0; round < kRounds; ++round) {
                auto* block = static_cast<unsigned char*>(allocate(round));
                if (!block) {
                    ++failures[t];
                    continue;
                }
                std::memset(block, t + 1, size);
                held.push_back(block);
                if (held.size() < kHeld) continue;
                for (size_t i = 0; i < held.size(); i += 1 + (round % 2)) {
                    for (size_t b = 0; b < size; ++b) failures[t] += held[i][b] != t + 1;
                    release(held[i]);
                    held[i] = nullptr;
                }
                std::erase(held, nullptr);
            }
            for (unsigned char* block : held) release(block);
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

TEST(MemoryPoolThreads, FixedBlockCache) {
    FFixedBlockCache cache(32, 112);
    stress([&](int) { return cache.allocate(); }, [&](void* p) { cache.free(p); }, 112);
    EXPECT_LE(cache.getFreeCount(), 32 + kThreads);
}

TEST(MemoryPoolThreads, ChunkPool) {
    FChunkPool pool(50, 68);
    stress([&](int) { return pool.allocate(); }, [&](void* p) { pool.free(p); }, 68);
}

TEST(MemoryPoolThreads, BlockAllocator) {
    FBlockAllocator allocator(4096);
    stress([&](int round) { return allocator.allocate(uint32(8 + round % 5 * 24)); },
           [&](void* p) { allocator.free(p); }, 8);
}

}  // namespace
