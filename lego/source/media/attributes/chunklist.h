// ChunkList: the chunks of a chunk-based audio file (WAVE, AIFF) as a header
// rewriter walks them, so that a metadata chunk can be replaced in place:
// old chunks are turned into filler, neighbouring filler merges, loose chunks
// move forward over filler, and a new chunk goes into the smallest filler
// that holds it or at the end of the file. Chunks marked fixed (the form
// header, the sample data) never move.
//
// The list belongs to one rewrite on one thread.
#pragma once

#include "base/ftypes.h"

#include <memory>
#include <vector>

class FStream;

// A chunk identifier as a file format spells it.
class IChunkHeader {
public:
    virtual ~IChunkHeader() = default;
    virtual bool isSameId(const IChunkHeader& other) const = 0;
    virtual int32 getIdSize() const = 0;
    virtual bool writeId(FStream& stream) const = 0;
    virtual int32 getSizeFieldSize() const = 0;
    // The low bits of size in the format's byte order.
    virtual bool writeSize(FStream& stream, int64 size) const = 0;
    virtual std::unique_ptr<IChunkHeader> cloneId() const = 0;
};

class ChunkList {
public:
    struct Entry {
        std::unique_ptr<IChunkHeader> id;
        int64 offset = 0;  // of the chunk header
        int64 size = 0;    // of the payload
        bool fixed = false;
    };

    // Chunk ends are rounded up to alignment (1 or 2).
    ChunkList(std::unique_ptr<IChunkHeader> filler, int32 alignment);

    void add(std::unique_ptr<IChunkHeader> id, int64 offset, int64 size, bool fixed);
    // The first entry of the identifier; -1 for none.
    int32 find(const IChunkHeader& id) const;
    int32 count() const { return int32(entries.size()); }
    const Entry& at(int32 index) const { return entries[size_t(index)]; }
    int64 headerSize(const Entry& entry) const { return entry.id->getIdSize() + entry.id->getSizeFieldSize(); }
    int64 payloadOffset(int32 index) const { return at(index).offset + headerSize(at(index)); }
    // Where the chunk ends, padding included.
    int64 endOf(const Entry& entry) const;
    // The end of the last entry; 0 for none.
    int64 end() const { return entries.empty() ? 0 : endOf(entries.back()); }

    // Whether some chunk claims to reach beyond length: then the list is
    // not to be rearranged, as filler would be filled out to the claim.
    bool reachesBeyond(int64 length) const;

    // Every chunk of the identifier becomes filler: its header rewritten and
    // its payload filled with blanks.
    bool blank(FStream& stream, const IChunkHeader& id);
    // Merges neighbouring filler and moves loose chunks forward over filler
    // until nothing changes.
    bool compact(FStream& stream);
    // Writes a new chunk of size payload bytes into the smallest filler that
    // holds it, else into filler at the end of the file, else at the end
    // after padding. False when the stream fails.
    bool place(FStream& stream, std::unique_ptr<IChunkHeader> id, const uint8* payload, int64 size);

    static constexpr uint8 kBlank = 0x20;

private:
    bool isFiller(const Entry& entry) const { return entry.id->isSameId(*filler); }
    bool writeHeader(FStream& stream, const IChunkHeader& id, int64 offset, int64 size) const;
    bool fill(FStream& stream, int64 offset, int64 count, uint8 value) const;
    bool makeFiller(FStream& stream, Entry& entry);
    bool mergeFillerPair(FStream& stream);
    bool moveOverFiller(FStream& stream, bool& failed);
    int32 smallestFillerFor(int64 span) const;
    int64 spanOf(const Entry& entry) const { return endOf(entry) - entry.offset; }

    std::unique_ptr<IChunkHeader> filler;
    int32 alignment;
    std::vector<Entry> entries;
};
