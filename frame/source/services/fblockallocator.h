// FBlockAllocator, a first-fit allocator of pieces of any size carved out of
// large zero-filled blocks (the automation curves keep their points in one).
// It asks the heap for few, large blocks and recycles freed pieces in place:
// a free piece is reused whole or split, and two neighbouring free pieces are
// merged when a later request needs them together. Memory goes back to the
// heap only when the allocator is destroyed.
//
// A block is a run of pieces, each an 8-byte header {uint32 payload size;
// uint8 used; three spare bytes} followed by its payload; a header of size 0
// marks the untouched rest of the block. Payload sizes are rounded up to a
// multiple of 8, so every payload is aligned for pointers, 64-bit integers
// and doubles; a request of 0 bytes gets 8.
//
// Any thread may allocate and free; the blocks are guarded by the mutex.
#pragma once

#include "base/cmtarray.h"
#include "services/fmutex.h"

class FBlockAllocator {
public:
    static constexpr uint32 kHeaderSize = 8;
    static constexpr uint32 kAlignment = 8;
    // The largest request served; the rounded payload must fit its 32-bit size field.
    static constexpr uint32 kMaxRequest = 0xFFFFFFFFu - (kAlignment - 1);

    // blockSize: the size of the first block (at least 16); later blocks are at
    // least as large.
    explicit FBlockAllocator(uint32 blockSize);
    FBlockAllocator(const FBlockAllocator&) = delete;
    FBlockAllocator& operator=(const FBlockAllocator&) = delete;
    // Frees every block: pieces still in use become invalid.
    ~FBlockAllocator();

    // [any-thread] A payload of at least size bytes; null when a new block was
    // needed and could not be had, or size exceeds kMaxRequest.
    void* allocate(uint32 size);
    // [any-thread] A payload from allocate; null is ignored.
    void free(void* payload);

    // The payload size of a piece from allocate: the request, rounded.
    static uint32 usableSize(const void* payload);
    // [any-thread] The size the next new block starts from.
    size_t getBlockSize();
    // [any-thread]
    int32 countBlocks();

private:
    struct Header {
        uint32 size;
        uint8 used;
        uint8 spare[3];
    };
    static_assert(sizeof(Header) == kHeaderSize);

    struct Block {
        size_t size = 0;
        uint8* memory = nullptr;
        bool operator==(const Block&) const = default;
    };

    static Header* headerAt(uint8* place) { return reinterpret_cast<Header*>(place); }
    static void* payloadOf(Header* header) { return reinterpret_cast<uint8*>(header) + kHeaderSize; }
    static void markUsed(Header* header, uint32 size);
    // First fit within one block; null when it has no room.
    static void* allocateIn(const Block& block, uint32 size);
    // Reuses a free piece of enough payload, splitting off what is left over.
    static void* reuse(Header* piece, uint32 size);
    void* allocateNewBlock(uint32 size);

    CmTArray<Block> blocks{0, 10};
    size_t blockSize;
    FMutex mutex;
};
