// FChunkPool: blocks carved from chunks, recycled through a free list.
#include "services/fchunkpool.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

size_t roundedBlockSize(uint32 size) {
    const size_t atLeast = std::max<size_t>(size, sizeof(void*));
    return (atLeast + FChunkPool::kAlignment - 1) / FChunkPool::kAlignment * FChunkPool::kAlignment;
}

}  // namespace

FChunkPool::FChunkPool(uint32 blocksPerChunk, uint32 blockSize)
    : blocksPerChunk(std::max<uint32>(blocksPerChunk, 1)), blockSize(roundedBlockSize(blockSize)) {}

FChunkPool::~FChunkPool() {
    for (int32 i = 0; i < chunks.count(); ++i) std::free(chunks.at(i));
}

// A 32-bit count times a block size of at most 2^32 stays below 2^64.
static_assert(sizeof(size_t) >= 8);

bool FChunkPool::addChunk() {
    const size_t chunkSize = blocksPerChunk * blockSize;
    auto* chunk = static_cast<uint8*>(std::malloc(chunkSize));
    if (!chunk) return false;
    if (!chunks.add(chunk)) {
        std::free(chunk);
        return false;
    }
    // Chained from the last block back, so the list runs in address order.
    for (uint32 i = blocksPerChunk; i-- > 0;) freeHead = new (chunk + i * blockSize) FreeBlock{freeHead};
    return true;
}

void* FChunkPool::allocate() {
    std::lock_guard lock(mutex);
    if (!freeHead && !addChunk()) return nullptr;
    FreeBlock* block = freeHead;
    freeHead = block->next;
    return block;
}

void FChunkPool::free(void* block) {
    if (!block) return;
    std::lock_guard lock(mutex);
    freeHead = new (block) FreeBlock{freeHead};
}

int32 FChunkPool::countChunks() {
    std::lock_guard lock(mutex);
    return chunks.count();
}
