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
// The walk over the headers is the rule for which piece a request gets. To
// find that piece without walking, the blocks are cut into pages of 256
// bytes, and a tree of maxima keeps for each page the largest request the
// walk would serve at a header starting in it; a request descends the tree
// to the first page that serves it and walks that page's few headers only.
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

    // For each page, the largest request served at a header starting in it,
    // with the maxima of sixteen pages, of sixteen of those, and so on above:
    // a search reads one cache line per level.
    class PageMaxima {
    public:
        // Makes room for pageCount pages in all; false when memory runs out.
        bool reserve(size_t pageCount);
        // Adds pages serving nothing up to pageCount; needs reserved room.
        void grow(size_t pageCount);
        uint32 at(size_t page) const { return levels[0][page]; }
        void set(size_t page, uint32 serves);
        // For a page that now serves at least serves.
        void raise(size_t page, uint32 serves);
        // The first page serving a request of size bytes.
        bool firstServing(uint32 size, size_t& page) const;

    private:
        static constexpr int kFanOutBits = 4;
        static constexpr size_t kFanOut = size_t(1) << kFanOutBits;
        // Enough levels for more pages than an address space holds.
        static constexpr int kMaxLevels = 16;
        static size_t sizeAbove(size_t size) { return (size + kFanOut - 1) >> kFanOutBits; }
        uint32 largestBelow(int level, size_t index) const;

        // levels[0] holds the pages; the top level in use has at most kFanOut entries.
        std::vector<uint32> levels[kMaxLevels];
        int levelCount = 0;
    };

    static constexpr int kPageBits = 8;
    static constexpr uint64 kPageBytes = uint64(1) << kPageBits;
    static constexpr uint16 kNoHeader = 0xFFFF;
    // Where the walk over a page starts.
    struct Page {
        // The payload size of the piece right before the first header when
        // that piece is free, else 0.
        uint32 freeBefore = 0;
        // The offset in the page of the first header starting in it.
        uint16 firstHeader = kNoHeader;
    };
    // A header the walk reaches, with what it would serve there.
    struct Place {
        uint64 offset;
        Header* header;
        uint32 freeBefore;
        uint32 serves;
    };

    static Header* headerAt(uint8* place) { return reinterpret_cast<Header*>(place); }
    static void* payloadOf(Header* header) { return reinterpret_cast<uint8*>(header) + kHeaderSize; }
    static void markUsed(Header* header, uint32 size);
    // Reuses a free piece of enough payload, splitting off what is left over.
    static void* reuse(Header* piece, uint32 size);
    void* allocateNewBlock(uint32 size);
    void* allocateInPage(size_t page, uint32 size);
    // served: what the rest served before.
    void* carveRest(int32 block, uint64 offset, uint32 size, uint32 served);
    void* reuseAt(int32 block, const Place& place, uint32 size);
    void* mergeBefore(int32 block, const Place& place);

    static bool hasHeaderAt(const Block& block, uint64 offset) { return offset + kHeaderSize <= block.size; }
    // The largest request the walk serves at the header: the free piece
    // alone or merged with the free piece of freeBefore bytes right before
    // it, or the untouched rest.
    static uint32 servedAt(const Block& block, uint64 offset, const Header& header, uint32 freeBefore);
    size_t pageOf(int32 block, uint64 offset) const { return blockFirstPage[size_t(block)] + (offset >> kPageBits); }
    int32 blockOfPage(size_t page) const;
    // Visits the headers starting in the page in order until visit answers true.
    template <class Visit>
    bool walkPage(int32 block, size_t page, Visit visit);
    // Recomputes what the page serves after headers in it changed.
    void refreshPage(int32 block, size_t page);
    // After one header of the page changed what it serves: walks the page
    // only when that header may have been the one serving most.
    void servedChanged(int32 block, size_t page, uint32 before, uint32 after);
    // After the piece before the header at offset changed from free of
    // freeBefore bytes (0: used) to nowFreeBefore.
    void followerChanged(int32 block, uint64 offset, uint32 freeBefore, uint32 nowFreeBefore);
    // The freeBefore of the header at offset, from a walk over its page.
    uint32 freeBeforeAt(int32 block, uint64 offset);
    // Records that the header at offset follows the one at before, after
    // either changed: the first header of a page knows the piece before it.
    void linkFollower(int32 block, uint64 before, uint64 offset);
    // The block holding the payload, by address.
    int32 blockHolding(const void* payload) const;

    CmTArray<Block> blocks{0, 10};
    size_t blockSize;
    FMutex mutex;
    // The index: the pages of every block in block order, each block's first page, and the maxima.
    std::vector<Page> pages;
    std::vector<size_t> blockFirstPage;
    PageMaxima pageMaxima;
    // (start address, block index) ascending, for free.
    std::vector<std::pair<const uint8*, int32>> blocksByAddress;
};
