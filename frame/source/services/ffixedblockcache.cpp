// FFixedBlockCache: a bounded free list in front of the heap.
#include "services/ffixedblockcache.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>

FFixedBlockCache::FFixedBlockCache(int32 maxFree, uint32 blockSize)
    : maxFree(maxFree), blockSize(std::max<uint32>(blockSize, sizeof(FreeBlock))) {}

FFixedBlockCache::~FFixedBlockCache() {
    FreeBlock* block = freeHead.load(std::memory_order_relaxed);
    while (block) {
        FreeBlock* next = block->next;
        std::free(block);
        block = next;
    }
}

void* FFixedBlockCache::takeCached() {
    std::lock_guard lock(mutex);
    FreeBlock* block = freeHead.load(std::memory_order_relaxed);
    if (!block) return nullptr;
    freeHead.store(block->next, std::memory_order_relaxed);
    freeCount.fetch_sub(1, std::memory_order_relaxed);
    return block;
}

void* FFixedBlockCache::allocate() {
    if (freeHead.load(std::memory_order_relaxed))
        if (void* block = takeCached()) return block;
    return std::malloc(blockSize);
}

void FFixedBlockCache::free(void* block) {
    if (!block) return;
    if (freeCount.load(std::memory_order_relaxed) >= maxFree) {
        std::free(block);
        return;
    }
    std::lock_guard lock(mutex);
    freeHead.store(new (block) FreeBlock{freeHead.load(std::memory_order_relaxed)}, std::memory_order_relaxed);
    freeCount.fetch_add(1, std::memory_order_relaxed);
}
