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
// The walk over the headers is the rule for which piece a request gets; an
// index of the free places beside the blocks (free pieces and untouched
// rests, by block and address, each with the largest request it can serve)
// finds that same piece in logarithmic time instead of walking.
//
// Any thread may allocate and free; the blocks are guarded by the mutex.
#pragma once

#include "base/cmtarray.h"
#include "services/fmutex.h"

#include <vector>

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

    // The free places ordered by (block, offset), each with the largest
    // request the walk would serve there: a treap whose nodes also keep the
    // largest value below them. Changes walk down once and back up only as
    // far as a largest value changes.
    class FreePlaceIndex {
    public:
        using Key = uint64;
        static constexpr int kOffsetBits = 40;
        static Key keyOf(int32 block, uint64 offset) { return (uint64(block) << kOffsetBits) | offset; }
        static int32 blockOf(Key key) { return int32(key >> kOffsetBits); }
        static uint64 offsetOf(Key key) { return key & ((uint64(1) << kOffsetBits) - 1); }

        // Makes room for count more places; false when memory runs out.
        bool reserve(size_t count);
        // Adds the place or changes what it serves; needs reserved room.
        void set(Key key, uint32 serves);
        void erase(Key key);
        // The first place that serves size bytes; the next two act on it.
        bool firstServing(uint32 size, Key& found);
        // Gives the place found the key to, where no other place lies
        // between the two, and a new value.
        void moveFound(Key to, uint32 serves);
        void eraseFound();
        // The last place before key, which is not in the index; add then
        // puts key in where the search ended.
        bool placeBefore(Key key, Key& found);
        void add(Key key, uint32 serves);

    private:
        struct Node {
            Key key;
            uint32 serves;
            uint32 largest;
            uint32 priority;
            int32 left;
            int32 right;
        };
        // Node 0 stands for "no node": largest 0, so that the walks need no
        // test for a missing child.
        static constexpr int32 kNone = 0;

        // Fills path with the nodes from the root down to the node of key,
        // or to the node under which key would hang; answers the node of key.
        int32 descend(Key key);
        // The child link of the node above path[depth] (the root for depth 0).
        int32& linkTo(size_t depth);
        // Recomputes largest from path[depth] up to the root, stopping where it holds.
        void refresh(size_t depth);
        // Hangs a new node for key below the end of the path and rotates it up.
        void hang(Key key, uint32 serves);
        bool update(int32 node);
        int32 merge(int32 left, int32 right);
        int32 newNode(Key key, uint32 serves);

        std::vector<Node> nodes;
        std::vector<int32> spareNodes;
        std::vector<int32> path;
        int32 root = kNone;
        uint32 seed = 0x9E3779B9u;
    };

    static Header* headerAt(uint8* place) { return reinterpret_cast<Header*>(place); }
    static void* payloadOf(Header* header) { return reinterpret_cast<uint8*>(header) + kHeaderSize; }
    static void markUsed(Header* header, uint32 size);
    // Reuses a free piece of enough payload, splitting off what is left over.
    static void* reuse(Header* piece, uint32 size);
    void* allocateNewBlock(uint32 size);
    void* allocateAt(FreePlaceIndex::Key key, uint32 size);
    // indexed: the place was just found in the index (it is not a new block).
    void* allocateInRest(int32 block, uint64 offset, uint32 size, bool indexed);

    Header* pieceAt(int32 block, uint64 offset) { return headerAt(blocks.at(block).memory + offset); }
    // The largest request the walk serves at the free place: the piece
    // itself, or the piece merged with the free piece right before it
    // (previous, null when that piece is used), or the untouched rest.
    uint32 servedAt(int32 block, uint64 offset, const Header* previous);
    void indexPlace(int32 block, uint64 offset, const Header* previous);
    // The free piece right before the one at offset, found in the index.
    const Header* freePieceBefore(int32 block, uint64 offset);
    // Re-indexes the piece starting at offset when it is free, after the
    // piece before it (previous when free, else null) changed.
    void reindexFreePieceAt(int32 block, uint64 offset, const Header* previous);
    // The block holding the payload, by address.
    int32 blockHolding(const void* payload) const;

    CmTArray<Block> blocks{0, 10};
    size_t blockSize;
    FMutex mutex;
    FreePlaceIndex freePlaces;
    // (start address, block index) ascending, for free.
    std::vector<std::pair<const uint8*, int32>> blocksByAddress;
};
