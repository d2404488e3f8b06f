// FBlockAllocator: first fit over the pieces of each block, with splitting of
// large free pieces and pairwise merging of small neighbouring ones.
#include "services/fblockallocator.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>

// A block must hold at least one header and the smallest payload, or doubling
// from it would never grow.
FBlockAllocator::FBlockAllocator(uint32 blockSize)
    : blockSize(std::max<size_t>(blockSize, kHeaderSize + kAlignment)) {}

FBlockAllocator::~FBlockAllocator() {
    for (int32 i = 0; i < blocks.count(); ++i) std::free(blocks.at(i).memory);
}

uint32 FBlockAllocator::usableSize(const void* payload) {
    return reinterpret_cast<const Header*>(static_cast<const uint8*>(payload) - kHeaderSize)->size;
}

void FBlockAllocator::markUsed(Header* header, uint32 size) { new (header) Header{size, 1, {}}; }

void* FBlockAllocator::reuse(Header* piece, uint32 size) {
    const uint32 available = piece->size;
    // Only a piece much larger than asked is split; the rest becomes a free piece.
    if (uint64(size) * 2 < available && available > uint64(size) + kHeaderSize) {
        markUsed(piece, size);
        new (static_cast<uint8*>(payloadOf(piece)) + size) Header{available - size - kHeaderSize, 0, {}};
    } else {
        piece->used = 1;
    }
    return payloadOf(piece);
}

void* FBlockAllocator::allocateIn(const Block& block, uint32 size) {
    const uint64 need = uint64(size) + kHeaderSize;
    Header* previousFree = nullptr;
    for (size_t offset = 0; need <= block.size - offset;) {
        Header* piece = headerAt(block.memory + offset);
        if (piece->size == 0) {
            markUsed(piece, size);
            return payloadOf(piece);
        }
        if (piece->used) {
            previousFree = nullptr;
        } else if (size <= piece->size) {
            return reuse(piece, size);
        } else if (const uint64 merged = previousFree ? uint64(previousFree->size) + kHeaderSize + piece->size : 0;
                   previousFree && size <= merged && merged <= 0xFFFFFFFFu) {
            markUsed(previousFree, uint32(merged));
            return payloadOf(previousFree);
        } else {
            previousFree = piece;
        }
        offset += kHeaderSize + piece->size;
    }
    return nullptr;
}

void* FBlockAllocator::allocateNewBlock(uint32 size) {
    size_t newSize = blockSize;
    while (size > newSize / 2) newSize *= 2;
    blockSize = newSize;
    auto* memory = static_cast<uint8*>(std::calloc(1, newSize));
    if (!memory) return nullptr;
    if (!blocks.add(Block{newSize, memory})) {
        std::free(memory);
        return nullptr;
    }
    Header* piece = headerAt(memory);
    markUsed(piece, size);
    return payloadOf(piece);
}

void* FBlockAllocator::allocate(uint32 size) {
    if (size > kMaxRequest) return nullptr;
    const uint32 payload = size == 0 ? kAlignment : (size + kAlignment - 1) / kAlignment * kAlignment;
    std::lock_guard lock(mutex);
    for (int32 i = 0; i < blocks.count(); ++i)
        if (void* found = allocateIn(blocks.at(i), payload)) return found;
    return allocateNewBlock(payload);
}

void FBlockAllocator::free(void* payload) {
    if (!payload) return;
    std::lock_guard lock(mutex);
    headerAt(static_cast<uint8*>(payload) - kHeaderSize)->used = 0;
}

size_t FBlockAllocator::getBlockSize() {
    std::lock_guard lock(mutex);
    return blockSize;
}

int32 FBlockAllocator::countBlocks() {
    std::lock_guard lock(mutex);
    return blocks.count();
}
