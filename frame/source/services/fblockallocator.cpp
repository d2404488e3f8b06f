// FBlockAllocator: first fit over the pieces of each block, with splitting of
// large free pieces and pairwise merging of small neighbouring ones. The
// maxima of the pages answer where the walk would stop; every change to a
// piece refreshes its page and that of the piece behind it, whose merge
// depends on it.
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

// ---- the maxima of the pages -------------------------------------------------------

bool FBlockAllocator::PageMaxima::reserve(size_t pageCount) {
    try {
        for (int level = 0;; ++level) {
            if (level == kMaxLevels) return false;
            std::vector<uint32>& entries = levels[level];
            if (entries.capacity() < pageCount) entries.reserve(std::max(pageCount, entries.capacity() * 2));
            if (pageCount <= kFanOut) return true;
            pageCount = sizeAbove(pageCount);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void FBlockAllocator::PageMaxima::grow(size_t pageCount) {
    levels[0].resize(pageCount, 0);
    int level = 0;
    for (; levels[level].size() > kFanOut; ++level) {
        std::vector<uint32>& above = levels[level + 1];
        above.resize(sizeAbove(levels[level].size()), 0);
        // New pages serve nothing, so only a level new on top needs its maxima.
        if (level + 1 >= levelCount) {
            for (size_t i = 0; i < above.size(); ++i) above[i] = largestBelow(level + 1, i);
        }
    }
    levelCount = level + 1;
}

uint32 FBlockAllocator::PageMaxima::largestBelow(int level, size_t index) const {
    const std::vector<uint32>& below = levels[level - 1];
    const size_t begin = index << kFanOutBits;
    const size_t end = std::min(begin + kFanOut, below.size());
    return *std::max_element(below.begin() + std::ptrdiff_t(begin), below.begin() + std::ptrdiff_t(end));
}

void FBlockAllocator::PageMaxima::set(size_t page, uint32 serves) {
    if (std::exchange(levels[0][page], serves) == serves) return;
    size_t index = page;
    for (int level = 1; level < levelCount; ++level) {
        index >>= kFanOutBits;
        const uint32 largest = largestBelow(level, index);
        if (std::exchange(levels[level][index], largest) == largest) return;
    }
}

void FBlockAllocator::PageMaxima::raise(size_t page, uint32 serves) {
    size_t index = page;
    for (int level = 0; level < levelCount && levels[level][index] < serves; ++level) {
        levels[level][index] = serves;
        index >>= kFanOutBits;
    }
}

bool FBlockAllocator::PageMaxima::firstServing(uint32 size, size_t& page) const {
    size_t index = 0;
    for (int level = levelCount - 1; level >= 0; --level) {
        const std::vector<uint32>& entries = levels[level];
        size_t i = index << kFanOutBits;
        const size_t end = std::min(i + kFanOut, entries.size());
        while (i < end && entries[i] < size) ++i;
        if (i == end) return false;
        index = i;
    }
    page = index;
    return levelCount > 0;
}

// ---- the pages -----------------------------------------------------------------------

uint32 FBlockAllocator::servedAt(const Block& block, uint64 offset, const Header& header, uint32 freeBefore) {
    // The walk leaves a block when the header and the request do not fit
    // behind this offset; that bounds a merge here as well.
    const uint64 room = block.size - offset - kHeaderSize;
    if (header.size == 0) return uint32(std::min<uint64>(room, 0xFFFFFFFFu));
    if (header.used) return 0;
    uint64 served = header.size;
    if (freeBefore != 0) {
        const uint64 merged = uint64(freeBefore) + kHeaderSize + header.size;
        if (merged <= 0xFFFFFFFFu) served = std::max(served, std::min(merged, room));
    }
    return uint32(served);
}

int32 FBlockAllocator::blockOfPage(size_t page) const {
    return int32(std::upper_bound(blockFirstPage.begin(), blockFirstPage.end(), page) - blockFirstPage.begin() - 1);
}

template <class Visit>
bool FBlockAllocator::walkPage(int32 block, size_t page, Visit visit) {
    const Page& start = pages[page];
    if (start.firstHeader == kNoHeader) return false;
    const Block& memory = blocks.at(block);
    const uint64 pageStart = uint64(page - blockFirstPage[size_t(block)]) << kPageBits;
    const uint64 pageEnd = std::min<uint64>(pageStart + kPageBytes, memory.size);
    uint32 freeBefore = start.freeBefore;
    for (uint64 offset = pageStart + start.firstHeader; offset < pageEnd && hasHeaderAt(memory, offset);) {
        Header* header = headerAt(memory.memory + offset);
        if (visit(Place{offset, header, freeBefore, servedAt(memory, offset, *header, freeBefore)})) return true;
        if (header->size == 0) break;
        freeBefore = header->used ? 0 : header->size;
        offset += kHeaderSize + header->size;
    }
    return false;
}

void FBlockAllocator::refreshPage(int32 block, size_t page) {
    uint32 largest = 0;
    walkPage(block, page, [&](const Place& place) {
        largest = std::max(largest, place.serves);
        return false;
    });
    pageMaxima.set(page, largest);
}

void FBlockAllocator::servedChanged(int32 block, size_t page, uint32 before, uint32 after) {
    if (after >= before) {
        pageMaxima.raise(page, after);
    } else if (before >= pageMaxima.at(page)) {
        refreshPage(block, page);
    }
}

void FBlockAllocator::followerChanged(int32 block, uint64 offset, uint32 freeBefore, uint32 nowFreeBefore) {
    const Block& memory = blocks.at(block);
    if (!hasHeaderAt(memory, offset)) return;
    const Header& header = *headerAt(memory.memory + offset);
    servedChanged(block, pageOf(block, offset), servedAt(memory, offset, header, freeBefore),
                  servedAt(memory, offset, header, nowFreeBefore));
}

uint32 FBlockAllocator::freeBeforeAt(int32 block, uint64 offset) {
    uint32 freeBefore = 0;
    walkPage(block, pageOf(block, offset), [&](const Place& place) {
        freeBefore = place.freeBefore;
        return place.offset == offset;
    });
    return freeBefore;
}

void FBlockAllocator::linkFollower(int32 block, uint64 before, uint64 offset) {
    const Block& memory = blocks.at(block);
    if (!hasHeaderAt(memory, offset) || before >> kPageBits == offset >> kPageBits) return;
    const Header* previous = headerAt(memory.memory + before);
    pages[pageOf(block, offset)] = Page{previous->used ? 0 : previous->size, uint16(offset & (kPageBytes - 1))};
}

// ---- allocating --------------------------------------------------------------------

void* FBlockAllocator::carveRest(int32 block, uint64 offset, uint32 size, uint32 served) {
    const Block& memory = blocks.at(block);
    Header* piece = headerAt(memory.memory + offset);
    markUsed(piece, size);
    const uint64 rest = offset + kHeaderSize + size;
    linkFollower(block, offset, rest);
    if (hasHeaderAt(memory, rest))
        pageMaxima.raise(pageOf(block, rest), servedAt(memory, rest, *headerAt(memory.memory + rest), 0));
    servedChanged(block, pageOf(block, offset), served, 0);
    return payloadOf(piece);
}

void* FBlockAllocator::reuseAt(int32 block, const Place& place, uint32 size) {
    uint8* memory = blocks.at(block).memory;
    Header* piece = place.header;
    const uint32 available = piece->size;
    void* payload = reuse(piece, size);
    const uint64 next = place.offset + kHeaderSize + piece->size;
    linkFollower(block, place.offset, next);
    if (piece->size == available) {
        followerChanged(block, next, available, 0);
    } else {
        const uint32 rest = headerAt(memory + next)->size;
        const uint64 afterRest = next + kHeaderSize + rest;
        linkFollower(block, next, afterRest);
        pageMaxima.raise(pageOf(block, next), rest);
        followerChanged(block, afterRest, available, rest);
    }
    servedChanged(block, pageOf(block, place.offset), place.serves, 0);
    return payload;
}

void* FBlockAllocator::mergeBefore(int32 block, const Place& place) {
    const uint64 start = place.offset - kHeaderSize - place.freeBefore;
    Header* previous = headerAt(blocks.at(block).memory + start);
    const uint32 swallowed = place.header->size;
    const uint64 end = place.offset + kHeaderSize + swallowed;
    markUsed(previous, uint32(end - start - kHeaderSize));
    const size_t page = pageOf(block, place.offset);
    // The header swallowed was the first of its page when the merged piece starts in an earlier one.
    if (start >> kPageBits != place.offset >> kPageBits) pages[page] = Page{};
    linkFollower(block, start, end);
    followerChanged(block, end, swallowed, 0);
    servedChanged(block, page, place.serves, 0);
    // What the merged piece served alone is not known here.
    refreshPage(block, pageOf(block, start));
    return payloadOf(previous);
}

void* FBlockAllocator::allocateInPage(size_t page, uint32 size) {
    const int32 block = blockOfPage(page);
    Place place{};
    walkPage(block, page, [&](const Place& candidate) {
        place = candidate;
        return candidate.serves >= size;
    });
    if (place.header->size == 0) return carveRest(block, place.offset, size, place.serves);
    if (size <= place.header->size) return reuseAt(block, place, size);
    // Served only together with the free piece right before it.
    return mergeBefore(block, place);
}

void* FBlockAllocator::allocateNewBlock(uint32 size) {
    size_t newSize = blockSize;
    while (size > newSize / 2) newSize *= 2;
    const size_t pageCount = pages.size() + (newSize + kPageBytes - 1) / kPageBytes;
    try {
        blocksByAddress.reserve(blocksByAddress.size() + 1);
        blockFirstPage.reserve(blockFirstPage.size() + 1);
        if (pages.capacity() < pageCount) pages.reserve(std::max(pageCount, pages.capacity() * 2));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!pageMaxima.reserve(pageCount)) return nullptr;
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
    blockFirstPage.push_back(pages.size());
    pages.resize(pageCount);
    pageMaxima.grow(pageCount);
    pages[blockFirstPage.back()].firstHeader = 0;
    return carveRest(block, 0, size, 0);
}

void* FBlockAllocator::allocate(uint32 size) {
    if (size > kMaxRequest) return nullptr;
    const uint32 payload = size == 0 ? kAlignment : (size + kAlignment - 1) / kAlignment * kAlignment;
    std::lock_guard lock(mutex);
    size_t page;
    if (pageMaxima.firstServing(payload, page)) return allocateInPage(page, payload);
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
    if (!piece->used || block < 0) return;
    piece->used = 0;
    const Block& memory = blocks.at(block);
    const uint64 offset = uint64(reinterpret_cast<uint8*>(piece) - memory.memory);
    const uint64 next = offset + kHeaderSize + piece->size;
    // The header behind is read last; its cache miss overlaps the walk over the page.
    if (hasHeaderAt(memory, next)) __builtin_prefetch(memory.memory + next);
    linkFollower(block, offset, next);
    // Freeing only lets the piece and the one behind it serve more.
    pageMaxima.raise(pageOf(block, offset), servedAt(memory, offset, *piece, freeBeforeAt(block, offset)));
    followerChanged(block, next, 0, piece->size);
}

size_t FBlockAllocator::getBlockSize() {
    std::lock_guard lock(mutex);
    return blockSize;
}

int32 FBlockAllocator::countBlocks() {
    std::lock_guard lock(mutex);
    return blocks.count();
}
