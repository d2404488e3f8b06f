// FChunkPool, a pool of equally sized blocks carved out of large chunks: one
// heap request serves blocksPerChunk blocks, and freed blocks wait on a free
// list for the next allocation. Memory goes back to the heap only when the
// pool is destroyed.
//
// Blocks lie blockSize apart in their chunk, with blockSize rounded up to a
// multiple of 8 so that every block is aligned for pointers, 64-bit integers
// and doubles (a free block holds the list's next pointer).
//
// Any thread may allocate and free; the free list is guarded by the pool's mutex.
#pragma once

#include "base/cmtarray.h"
#include "services/fmutex.h"

class FChunkPool {
public:
    static constexpr uint32 kAlignment = 8;

    // blocksPerChunk is at least 1.
    FChunkPool(uint32 blocksPerChunk, uint32 blockSize);
    FChunkPool(const FChunkPool&) = delete;
    FChunkPool& operator=(const FChunkPool&) = delete;
    // Frees every chunk: blocks still in use become invalid.
    ~FChunkPool();

    // [any-thread] A block; null when a new chunk was needed and could not be had.
    void* allocate();
    // [any-thread] A block from allocate; null is ignored.
    void free(void* block);

    // The distance between blocks: the requested size, rounded.
    size_t getBlockSize() const { return blockSize; }
    uint32 getBlocksPerChunk() const { return blocksPerChunk; }
    // [any-thread]
    int32 countChunks();

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    // Allocates a chunk and chains its blocks into the free list; false when
    // the heap has no room.
    bool addChunk();

    const uint32 blocksPerChunk;
    const size_t blockSize;
    FreeBlock* freeHead = nullptr;
    CmTArray<void*> chunks{0, 10};
    FMutex mutex;
};
