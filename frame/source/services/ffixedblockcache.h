// FFixedBlockCache, the allocator behind operator new and delete of small
// event objects that come and go by the thousand (the engine's MIDI and
// automation events): blocks of one size from the heap, and a bounded
// last-in first-out cache of freed blocks that the next allocations reuse.
// Blocks freed while the cache is full go back to the heap.
//
// Any thread may allocate and free. The list changes only under the cache's
// mutex; the empty and full tests before locking are atomic peeks, so a few
// concurrent frees may leave slightly more than maxFree blocks cached.
#pragma once

#include "base/ftypes.h"
#include "services/fmutex.h"

#include <atomic>

class FFixedBlockCache {
public:
    // blockSize is raised to the size of a pointer, which a cached block holds.
    FFixedBlockCache(int32 maxFree, uint32 blockSize);
    FFixedBlockCache(const FFixedBlockCache&) = delete;
    FFixedBlockCache& operator=(const FFixedBlockCache&) = delete;
    // Returns the cached blocks to the heap; blocks still in use stay valid.
    ~FFixedBlockCache();

    // [any-thread] A block of blockSize bytes, aligned as the heap aligns;
    // null when the cache is empty and the heap has none.
    void* allocate();
    // [any-thread] A block from allocate; null is ignored.
    void free(void* block);

    uint32 getBlockSize() const { return blockSize; }
    // [any-thread] The number of blocks cached.
    int32 getFreeCount() const { return freeCount.load(std::memory_order_relaxed); }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    void* takeCached();

    const int32 maxFree;
    const uint32 blockSize;
    std::atomic<int32> freeCount{0};
    std::atomic<FreeBlock*> freeHead{nullptr};
    FMutex mutex;
};
