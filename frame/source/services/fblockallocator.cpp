// FBlockAllocator: first fit over the pieces of each block, with splitting of
// large free pieces and pairwise merging of small neighbouring ones. The
// index of free places answers where the walk would stop; every change to a
// piece re-indexes it and the free piece behind it, whose merge depends on it.
#include "services/fblockallocator.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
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

// ---- the index of free places ---------------------------------------------------

bool FBlockAllocator::FreePlaceIndex::reserve(size_t count) {
    if (nodes.capacity() - nodes.size() + spareNodes.size() >= count) return true;
    try {
        const size_t capacity = std::max(nodes.capacity() * 2, nodes.size() + count);
        nodes.reserve(capacity);
        spareNodes.reserve(capacity);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void FBlockAllocator::FreePlaceIndex::update(int32 node) {
    Node& n = nodes[size_t(node)];
    n.largest = n.serves;
    if (n.left != kNone) n.largest = std::max(n.largest, nodes[size_t(n.left)].largest);
    if (n.right != kNone) n.largest = std::max(n.largest, nodes[size_t(n.right)].largest);
}

void FBlockAllocator::FreePlaceIndex::split(int32 tree, Key key, int32& below, int32& rest) {
    if (tree == kNone) {
        below = rest = kNone;
        return;
    }
    Node& n = nodes[size_t(tree)];
    if (n.key < key) {
        split(n.right, key, n.right, rest);
        below = tree;
    } else {
        split(n.left, key, below, n.left);
        rest = tree;
    }
    update(tree);
}

int32 FBlockAllocator::FreePlaceIndex::merge(int32 left, int32 right) {
    if (left == kNone) return right;
    if (right == kNone) return left;
    if (nodes[size_t(left)].priority > nodes[size_t(right)].priority) {
        const int32 merged = merge(nodes[size_t(left)].right, right);
        nodes[size_t(left)].right = merged;
        update(left);
        return left;
    }
    const int32 merged = merge(left, nodes[size_t(right)].left);
    nodes[size_t(right)].left = merged;
    update(right);
    return right;
}

int32 FBlockAllocator::FreePlaceIndex::newNode(Key key, uint32 serves) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    const Node node{key, serves, serves, seed, kNone, kNone};
    if (!spareNodes.empty()) {
        const int32 index = spareNodes.back();
        spareNodes.pop_back();
        nodes[size_t(index)] = node;
        return index;
    }
    nodes.push_back(node);
    return int32(nodes.size() - 1);
}

void FBlockAllocator::FreePlaceIndex::set(Key key, uint32 serves) {
    int32 below, rest, place, above;
    split(root, key, below, rest);
    split(rest, key + 1, place, above);
    if (place == kNone) {
        place = newNode(key, serves);
    } else {
        nodes[size_t(place)].serves = serves;
        update(place);
    }
    root = merge(merge(below, place), above);
}

void FBlockAllocator::FreePlaceIndex::erase(Key key) {
    int32 below, rest, place, above;
    split(root, key, below, rest);
    split(rest, key + 1, place, above);
    if (place != kNone) spareNodes.push_back(place);
    root = merge(below, above);
}

bool FBlockAllocator::FreePlaceIndex::firstServing(uint32 size, Key& found) const {
    int32 node = root;
    if (node == kNone || nodes[size_t(node)].largest < size) return false;
    for (;;) {
        const Node& n = nodes[size_t(node)];
        if (n.left != kNone && nodes[size_t(n.left)].largest >= size) {
            node = n.left;
        } else if (n.serves >= size) {
            found = n.key;
            return true;
        } else {
            node = n.right;
        }
    }
}

bool FBlockAllocator::FreePlaceIndex::placeBefore(Key key, Key& found) const {
    bool any = false;
    for (int32 node = root; node != kNone;) {
        const Node& n = nodes[size_t(node)];
        if (n.key < key) {
            found = n.key;
            any = true;
            node = n.right;
        } else {
            node = n.left;
        }
    }
    return any;
}

// ---- allocating --------------------------------------------------------------------

uint32 FBlockAllocator::servedAt(int32 block, uint64 offset) {
    // The walk leaves a block when the header and the request do not fit
    // behind this offset; that bounds a merge here as well.
    const uint64 room = blocks.at(block).size - offset - kHeaderSize;
    const Header* piece = pieceAt(block, offset);
    if (piece->size == 0) return uint32(std::min<uint64>(room, 0xFFFFFFFFu));
    uint64 served = piece->size;
    FreePlaceIndex::Key before;
    if (freePlaces.placeBefore(FreePlaceIndex::keyOf(block, offset), before) &&
        FreePlaceIndex::blockOf(before) == block) {
        const uint64 start = FreePlaceIndex::offsetOf(before);
        const Header* previous = pieceAt(block, start);
        const uint64 merged = uint64(previous->size) + kHeaderSize + piece->size;
        if (start + kHeaderSize + previous->size == offset && merged <= 0xFFFFFFFFu)
            served = std::max(served, std::min(merged, room));
    }
    return uint32(served);
}

void FBlockAllocator::indexPlace(int32 block, uint64 offset) {
    freePlaces.set(FreePlaceIndex::keyOf(block, offset), servedAt(block, offset));
}

void FBlockAllocator::reindexFreePieceAt(int32 block, uint64 offset) {
    if (offset + kHeaderSize > blocks.at(block).size) return;
    const Header* piece = pieceAt(block, offset);
    if (piece->size != 0 && !piece->used) indexPlace(block, offset);
}

void* FBlockAllocator::allocateInRest(int32 block, uint64 offset, uint32 size) {
    freePlaces.erase(FreePlaceIndex::keyOf(block, offset));
    Header* piece = pieceAt(block, offset);
    markUsed(piece, size);
    const uint64 rest = offset + kHeaderSize + size;
    if (blocks.at(block).size - rest >= kHeaderSize + kAlignment) indexPlace(block, rest);
    return payloadOf(piece);
}

void* FBlockAllocator::allocateAt(FreePlaceIndex::Key key, uint32 size) {
    const int32 block = FreePlaceIndex::blockOf(key);
    const uint64 offset = FreePlaceIndex::offsetOf(key);
    Header* piece = pieceAt(block, offset);
    if (piece->size == 0) return allocateInRest(block, offset, size);
    freePlaces.erase(key);
    if (size <= piece->size) {
        const uint32 available = piece->size;
        void* payload = reuse(piece, size);
        const uint64 next = offset + kHeaderSize + piece->size;
        reindexFreePieceAt(block, next);
        if (piece->size < available) reindexFreePieceAt(block, next + kHeaderSize + pieceAt(block, next)->size);
        return payload;
    }
    // Served only together with the free piece right before it.
    FreePlaceIndex::Key before = key;
    freePlaces.placeBefore(key, before);
    freePlaces.erase(before);
    Header* previous = pieceAt(block, FreePlaceIndex::offsetOf(before));
    const uint64 end = offset + kHeaderSize + piece->size;
    markUsed(previous, uint32(uint64(previous->size) + kHeaderSize + piece->size));
    reindexFreePieceAt(block, end);
    return payloadOf(previous);
}

void* FBlockAllocator::allocateNewBlock(uint32 size) {
    size_t newSize = blockSize;
    while (size > newSize / 2) newSize *= 2;
    try {
        blocksByAddress.reserve(blocksByAddress.size() + 1);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    blockSize = newSize;
    auto* memory = static_cast<uint8*>(std::calloc(1, newSize));
    if (!memory) return nullptr;
    if (!blocks.add(Block{newSize, memory})) {
        std::free(memory);
        return nullptr;
    }
    const int32 block = blocks.count() - 1;
    const std::pair<const uint8*, int32> entry{memory, block};
    blocksByAddress.insert(std::upper_bound(blocksByAddress.begin(), blocksByAddress.end(), entry), entry);
    return allocateInRest(block, 0, size);
}

void* FBlockAllocator::allocate(uint32 size) {
    if (size > kMaxRequest) return nullptr;
    const uint32 payload = size == 0 ? kAlignment : (size + kAlignment - 1) / kAlignment * kAlignment;
    std::lock_guard lock(mutex);
    // One allocation adds at most three places; room is made before anything changes.
    if (!freePlaces.reserve(3)) return nullptr;
    FreePlaceIndex::Key first;
    if (freePlaces.firstServing(payload, first)) return allocateAt(first, payload);
    return allocateNewBlock(payload);
}

int32 FBlockAllocator::blockHolding(const void* payload) const {
    const auto* address = static_cast<const uint8*>(payload);
    auto after = std::upper_bound(blocksByAddress.begin(), blocksByAddress.end(), address,
                                  [](const uint8* a, const auto& entry) { return a < entry.first; });
    return after == blocksByAddress.begin() ? -1 : std::prev(after)->second;
}

void FBlockAllocator::free(void* payload) {
    if (!payload) return;
    std::lock_guard lock(mutex);
    Header* piece = headerAt(static_cast<uint8*>(payload) - kHeaderSize);
    const int32 block = blockHolding(piece);
    // Without room to index it, the piece stays in use rather than be lost to the index.
    if (!piece->used || block < 0 || !freePlaces.reserve(2)) return;
    piece->used = 0;
    const uint64 offset = uint64(reinterpret_cast<uint8*>(piece) - blocks.at(block).memory);
    indexPlace(block, offset);
    reindexFreePieceAt(block, offset + kHeaderSize + piece->size);
}

size_t FBlockAllocator::getBlockSize() {
    std::lock_guard lock(mutex);
    return blockSize;
}

int32 FBlockAllocator::countBlocks() {
    std::lock_guard lock(mutex);
    return blocks.count();
}
