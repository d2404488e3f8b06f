// ChunkList: filler handling and placement of the header rewriters.
#include "media/attributes/chunklist.h"

#include "storage/fstream.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int64 kCopyStep = 1024;
}

ChunkList::ChunkList(std::unique_ptr<IChunkHeader> filler, int32 alignment)
    : filler(std::move(filler)), alignment(std::max(alignment, 1)) {}

void ChunkList::add(std::unique_ptr<IChunkHeader> id, int64 offset, int64 size, bool fixed) {
    entries.push_back(Entry{std::move(id), offset, size, fixed});
}

int32 ChunkList::find(const IChunkHeader& id) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id->isSameId(id)) return int32(i);
    return -1;
}

int64 ChunkList::endOf(const Entry& entry) const {
    const int64 end = entry.offset + headerSize(entry) + entry.size;
    return (end + alignment - 1) / alignment * alignment;
}

bool ChunkList::writeHeader(FStream& stream, const IChunkHeader& id, int64 offset, int64 size) const {
    return stream.seek(offset, FStream::kSeekSet) == offset && id.writeId(stream) && id.writeSize(stream, size);
}

bool ChunkList::fill(FStream& stream, int64 offset, int64 count, uint8 value) const {
    if (count <= 0) return true;
    if (stream.seek(offset, FStream::kSeekSet) != offset) return false;
    uint8 block[kCopyStep];
    std::memset(block, value, sizeof block);
    for (int64 done = 0; done < count;) {
        const int64 step = std::min<int64>(kCopyStep, count - done);
        if (stream.writeRaw(block, step) != step) return false;
        done += step;
    }
    return true;
}

bool ChunkList::makeFiller(FStream& stream, Entry& entry) {
    entry.id = filler->cloneId();
    return writeHeader(stream, *entry.id, entry.offset, entry.size) &&
           fill(stream, entry.offset + headerSize(entry), entry.size, kBlank);
}

bool ChunkList::reachesBeyond(int64 length) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& entry) { return entry.offset + headerSize(entry) + entry.size > length; });
}

bool ChunkList::blank(FStream& stream, const IChunkHeader& id) {
    for (Entry& entry : entries)
        if (entry.id->isSameId(id) && !makeFiller(stream, entry)) return false;
    return true;
}

bool ChunkList::mergeFillerPair(FStream& stream) {
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        Entry& first = entries[i];
        Entry& second = entries[i + 1];
        if (!isFiller(first) || !isFiller(second) || endOf(first) != second.offset) continue;
        const int64 secondHeader = second.offset;
        first.size = endOf(second) - first.offset - headerSize(first);
        if (!writeHeader(stream, *first.id, first.offset, first.size) ||
            !fill(stream, secondHeader, headerSize(second), kBlank))
            return false;
        entries.erase(entries.begin() + std::ptrdiff_t(i + 1));
        return true;
    }
    return false;
}

bool ChunkList::moveOverFiller(FStream& stream, bool& failed) {
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        Entry& gap = entries[i];
        Entry& loose = entries[i + 1];
        if (!isFiller(gap) || isFiller(loose) || loose.fixed || endOf(gap) != loose.offset) continue;
        const int64 span = spanOf(loose);
        uint8 block[kCopyStep];
        for (int64 done = 0; done < span;) {
            const int64 step = std::min<int64>(kCopyStep, span - done);
            if (stream.seek(loose.offset + done, FStream::kSeekSet) < 0 || stream.readRaw(block, step) != step ||
                stream.seek(gap.offset + done, FStream::kSeekSet) < 0 || stream.writeRaw(block, step) != step) {
                failed = true;
                return false;
            }
            done += step;
        }
        loose.offset = gap.offset;
        gap.offset = loose.offset + span;
        if (!makeFiller(stream, gap)) {
            failed = true;
            return false;
        }
        std::swap(entries[i], entries[i + 1]);
        return true;
    }
    return false;
}

bool ChunkList::compact(FStream& stream) {
    bool failed = false;
    for (;;) {
        if (mergeFillerPair(stream)) continue;
        if (moveOverFiller(stream, failed)) continue;
        return !failed;
    }
}

int32 ChunkList::smallestFillerFor(int64 span) const {
    int32 best = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (!isFiller(entry) || spanOf(entry) < span) continue;
        if (best < 0 || entry.size < at(best).size) best = int32(i);
    }
    return best;
}

bool ChunkList::place(FStream& stream, std::unique_ptr<IChunkHeader> id, const uint8* payload, int64 size) {
    const int64 header = id->getIdSize() + id->getSizeFieldSize();
    Entry made{std::move(id), 0, size, false};
    const int64 span = spanOf(made);
    int32 target = smallestFillerFor(span);
    if (target < 0 && !entries.empty() && isFiller(entries.back())) target = count() - 1;
    Entry spare;
    if (target >= 0) {
        Entry& room = entries[size_t(target)];
        made.offset = room.offset;
        const int64 rest = spanOf(room) - span;
        if (rest >= headerSize(room)) {
            spare = Entry{filler->cloneId(), room.offset + span, rest - headerSize(room), false};
        } else if (rest > 0) {
            made.size = spanOf(room) - header;  // the rest becomes zeros inside the chunk
        }
    } else {
        made.offset = end();
    }
    if (!writeHeader(stream, *made.id, made.offset, made.size) || stream.writeRaw(payload, size) != size ||
        !fill(stream, made.offset + header + size, made.size - size, 0))
        return false;
    if (spare.id && !makeFiller(stream, spare)) return false;
    if (target >= 0) {
        entries[size_t(target)] = std::move(made);
        if (spare.id) entries.insert(entries.begin() + target + 1, std::move(spare));
    } else {
        entries.push_back(std::move(made));
    }
    return true;
}
