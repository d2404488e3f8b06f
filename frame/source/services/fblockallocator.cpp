// FBlockAllocator: first fit over the pieces of each block, with splitting of
// large free pieces and pairwise merging of small neighbouring ones. The
// index of free places answers where the walk would stop; every change to a
// piece re-indexes it and the free piece behind it, whose merge depends on it.
#include "services/fblockallocator.h"

#include <algorithm>
#include <bit>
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
    if (!nodes.empty() && nodes.capacity() - nodes.size() + spareNodes.size() >= count) return true;
    try {
        const size_t capacity = std::max(nodes.capacity() * 2, nodes.size() + count + 1);
        nodes.reserve(capacity);
        spareNodes.reserve(capacity);
        // A treap of n nodes is this deep only with negligible probability.
        path.reserve(64 + 4 * size_t(std::bit_width(capacity)));
        if (nodes.empty()) nodes.push_back(Node{0, 0, 0, 0, kNone, kNone});
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool FBlockAllocator::FreePlaceIndex::update(int32 node) {
    Node& n = nodes[size_t(node)];
    const uint32 largest = std::max({n.serves, nodes[size_t(n.left)].largest, nodes[size_t(n.right)].largest});
    return std::exchange(n.largest, largest) != largest;
}

int32 FBlockAllocator::FreePlaceIndex::descend(Key key) {
    path.clear();
    for (int32 node = root; node != kNone;) {
        path.push_back(node);
        const Node& n = nodes[size_t(node)];
        if (key == n.key) return node;
        node = key < n.key ? n.left : n.right;
    }
    return kNone;
}

int32& FBlockAllocator::FreePlaceIndex::linkTo(size_t depth) {
    if (depth == 0) return root;
    Node& above = nodes[size_t(path[depth - 1])];
    return above.left == path[depth] ? above.left : above.right;
}

void FBlockAllocator::FreePlaceIndex::refresh(size_t depth) {
    for (size_t i = depth + 1; i-- > 0;) {
        if (!update(path[i])) return;
    }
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
    if (const int32 found = descend(key); found != kNone) {
        nodes[size_t(found)].serves = serves;
        refresh(path.size() - 1);
    } else {
        hang(key, serves);
    }
}

void FBlockAllocator::FreePlaceIndex::add(Key key, uint32 serves) { hang(key, serves); }

void FBlockAllocator::FreePlaceIndex::hang(Key key, uint32 serves) {
    const int32 node = newNode(key, serves);
    path.push_back(node);
    if (path.size() > 1) {
        Node& parent = nodes[size_t(path[path.size() - 2])];
        (key < parent.key ? parent.left : parent.right) = node;
    } else {
        root = node;
    }
    // Up while its priority is above its parent's.
    while (path.size() > 1) {
        const int32 parent = path[path.size() - 2];
        if (nodes[size_t(node)].priority <= nodes[size_t(parent)].priority) break;
        Node& up = nodes[size_t(parent)];
        Node& down = nodes[size_t(node)];
        int32& link = linkTo(path.size() - 2);
        if (up.left == node) {
            up.left = down.right;
            down.right = parent;
        } else {
            up.right = down.left;
            down.left = parent;
        }
        link = node;
        update(parent);
        path.pop_back();
        path.back() = node;
    }
    update(node);
    if (path.size() > 1) refresh(path.size() - 2);
}

void FBlockAllocator::FreePlaceIndex::erase(Key key) {
    if (descend(key) != kNone) eraseFound();
}

void FBlockAllocator::FreePlaceIndex::eraseFound() {
    const Node& node = nodes[size_t(path.back())];
    linkTo(path.size() - 1) = merge(node.left, node.right);
    spareNodes.push_back(path.back());
    if (path.size() > 1) refresh(path.size() - 2);
}

void FBlockAllocator::FreePlaceIndex::moveFound(Key to, uint32 serves) {
    Node& node = nodes[size_t(path.back())];
    node.key = to;
    node.serves = serves;
    refresh(path.size() - 1);
}

bool FBlockAllocator::FreePlaceIndex::firstServing(uint32 size, Key& found) {
    path.clear();
    int32 node = root;
    if (node == kNone || nodes[size_t(node)].largest < size) return false;
    for (;;) {
        path.push_back(node);
        const Node& n = nodes[size_t(node)];
        const bool left = nodes[size_t(n.left)].largest >= size;
        if (!left && n.serves >= size) {
            found = n.key;
            return true;
        }
        node = left ? n.left : n.right;
    }
}

bool FBlockAllocator::FreePlaceIndex::placeBefore(Key key, Key& found) {
    path.clear();
    bool any = false;
    for (int32 node = root; node != kNone;) {
        path.push_back(node);
        const Node& n = nodes[size_t(node)];
        const bool below = n.key < key;
        found = below ? n.key : found;
        any |= below;
        node = below ? n.right : n.left;
    }
    return any;
}

// ---- allocating --------------------------------------------------------------------

uint32 FBlockAllocator::servedAt(int32 block, uint64 offset, const Header* previous) {
    // The walk leaves a block when the header and the request do not fit
    // behind this offset; that bounds a merge here as well.
    const uint64 room = blocks.at(block).size - offset - kHeaderSize;
    const Header* piece = pieceAt(block, offset);
    if (piece->size == 0) return uint32(std::min<uint64>(room, 0xFFFFFFFFu));
    uint64 served = piece->size;
    if (previous) {
        const uint64 merged = uint64(previous->size) + kHeaderSize + piece->size;
        if (merged <= 0xFFFFFFFFu) served = std::max(served, std::min(merged, room));
    }
    return uint32(served);
}

const FBlockAllocator::Header* FBlockAllocator::freePieceBefore(int32 block, uint64 offset) {
    FreePlaceIndex::Key before = 0;
    if (!freePlaces.placeBefore(FreePlaceIndex::keyOf(block, offset), before) || FreePlaceIndex::blockOf(before) != block)
        return nullptr;
    const uint64 start = FreePlaceIndex::offsetOf(before);
    const Header* previous = pieceAt(block, start);
    return start + kHeaderSize + previous->size == offset ? previous : nullptr;
}

void FBlockAllocator::indexPlace(int32 block, uint64 offset, const Header* previous) {
    freePlaces.set(FreePlaceIndex::keyOf(block, offset), servedAt(block, offset, previous));
}

void FBlockAllocator::reindexFreePieceAt(int32 block, uint64 offset, const Header* previous) {
    if (offset + kHeaderSize > blocks.at(block).size) return;
    const Header* piece = pieceAt(block, offset);
    if (piece->size != 0 && !piece->used) indexPlace(block, offset, previous);
}

void* FBlockAllocator::allocateInRest(int32 block, uint64 offset, uint32 size, bool indexed) {
    Header* piece = pieceAt(block, offset);
    markUsed(piece, size);
    const uint64 rest = offset + kHeaderSize + size;
    const bool restServes = blocks.at(block).size - rest >= kHeaderSize + kAlignment;
    if (indexed && restServes)
        freePlaces.moveFound(FreePlaceIndex::keyOf(block, rest), servedAt(block, rest, nullptr));
    else if (indexed)
        freePlaces.eraseFound();
    else if (restServes)
        indexPlace(block, rest, nullptr);
    return payloadOf(piece);
}

void* FBlockAllocator::allocateAt(FreePlaceIndex::Key key, uint32 size) {
    const int32 block = FreePlaceIndex::blockOf(key);
    const uint64 offset = FreePlaceIndex::offsetOf(key);
    Header* piece = pieceAt(block, offset);
    if (piece->size == 0) return allocateInRest(block, offset, size, true);
    if (size <= piece->size) {
        const uint32 available = piece->size;
        void* payload = reuse(piece, size);
        const uint64 next = offset + kHeaderSize + piece->size;
        if (piece->size < available) {
            // The split-off rest takes the piece's place in the index.
            const Header* rest = pieceAt(block, next);
            freePlaces.moveFound(FreePlaceIndex::keyOf(block, next), servedAt(block, next, nullptr));
            reindexFreePieceAt(block, next + kHeaderSize + rest->size, rest);
        } else {
            freePlaces.eraseFound();
            reindexFreePieceAt(block, next, nullptr);
        }
        return payload;
    }
    // Served only together with the free piece right before it.
    FreePlaceIndex::Key before = key;
    freePlaces.placeBefore(key, before);
    freePlaces.erase(key);
    freePlaces.erase(before);
    Header* previous = pieceAt(block, FreePlaceIndex::offsetOf(before));
    const uint64 end = offset + kHeaderSize + piece->size;
    markUsed(previous, uint32(uint64(previous->size) + kHeaderSize + piece->size));
    reindexFreePieceAt(block, end, nullptr);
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
    return allocateInRest(block, 0, size, false);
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
    // The search for the piece before leaves the place where this one goes in.
    const Header* previous = freePieceBefore(block, offset);
    freePlaces.add(FreePlaceIndex::keyOf(block, offset), servedAt(block, offset, previous));
    reindexFreePieceAt(block, offset + kHeaderSize + piece->size, piece);
}

size_t FBlockAllocator::getBlockSize() {
    std::lock_guard lock(mutex);
    return blockSize;
}

int32 FBlockAllocator::countBlocks() {
    std::lock_guard lock(mutex);
    return blocks.count();
}
