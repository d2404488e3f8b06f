// FLumoraArchive, the object archive of the earlier file format, read when
// older songs, parts and arrangements are imported. Each archive is a header
//
//     int32 0x61526348 ("aRcH"), int32 total size, int32 class count,
//     per class: name, int32 fixed size (-1 unset), int16 version
//
// followed by one object record, a string or an object's own data. A record
// is a uint16 tag: 0xFFFE null; 0xFFFF then int32 ordinal, an object read
// before; c then int32 size and data, a new object of class c; 0x8000 + c
// then the class's fixed size of data. Classes and ordinals accumulate over
// every archive read or written through one FLumoraArchive. An older header
// ("Arch") is understood only far enough to be skipped.
//
// While an object reads itself the archive's stream is a window of exactly
// its size (FReadStream): reads past the end get zeros, and what the object
// leaves unread is skipped. Every size is checked against the data that holds
// it; the reading archive holds a reference to each object it made until it
// is destroyed, so an ordinal never names a freed object. The writer measures
// everything in a counting pass before it writes. One thread at a time.
#pragma once

#include "base/cmarray.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <functional>
#include <string>

namespace Orvanta {
class String;
}

// A window of limit bytes of a base stream (not owned), which it reads
// directly. Reads past the limit are filled with zeros; the bytes left unread
// are consumed when the window is finished or destroyed.
class FReadStream : public FStream {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FReadStream, FStream)

public:
    FReadStream(FStream* base, int32 limit);
    ~FReadStream() override;

    // Seeks and tells pass to the base stream unchanged.
    void rewind() override { base->rewind(); }
    int64 readRaw(void* buffer, int64 count) override;
    // Writes nothing.
    int64 writeRaw(const void*, int64) override { return 0; }
    int64 seek(int64 position, int32 mode) override { return base->seek(position, mode); }
    int64 tell() override { return base->tell(); }
    using FStream::seek;
    using FStream::tell;

    int32 getLimit() const { return limit; }
    // The bytes of the window not yet consumed.
    int32 remaining() const { return consumed < limit ? int32(limit - consumed) : 0; }
    // Counts bytes that a nested window read from the base stream directly.
    void addConsumed(int32 count) { consumed += count; }
    // Reads and drops the rest of the window.
    void finish();

private:
    FStream* base;
    int32 limit;
    int64 consumed = 0;
    // Zeros handed out beyond the window.
    int64 padded = 0;
};

// A class in an archive header. Entries read from a stream carry the index
// kReadIndex; entries made while writing carry their index in the header.
class FClassEntry : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FClassEntry, CmObject)

public:
    static constexpr uint16 kReadIndex = 0xFFFF;

    FClassEntry() = default;
    FClassEntry(std::string name, int32 fixedSize, int16 version, uint16 index)
        : name(std::move(name)), fixedSize(fixedSize), version(version), index(index) {}

    std::string name;
    int32 fixedSize = -1;
    int16 version = 0;
    uint16 index = kReadIndex;
};

// A distinct object met while writing, with the size of its data and, once
// written in full, its ordinal among the objects written so.
class FObjectEntry : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FObjectEntry, CmObject)

public:
    FObjectEntry() = default;
    FObjectEntry(CmObject* object, FClassEntry* classEntry) : object(object), classEntry(classEntry) {}

    // Entries holding the same object are equal.
    bool isEqual(const CmObject* other) const override;

    CmObject* object = nullptr;
    FClassEntry* classEntry = nullptr;
    int32 size = 0;
    int32 ordinal = -1;
};

class FLumoraArchive : public FArchive {
public:
    static constexpr int32 kMagic = 0x61526348;
    static constexpr int32 kOlderMagic = 0x41726368;
    static constexpr uint16 kNilTag = 0xFFFE;
    static constexpr uint16 kReferenceTag = 0xFFFF;
    static constexpr uint16 kFixedSizeBit = 0x8000;
    // An ordinal or class index that names nothing, or a size that does not fit.
    static constexpr int32 kResultUnresolved = 1;
    static constexpr int32 kMaxNestingDepth = 256;

    // The stream stays the caller's.
    FLumoraArchive(FStream* stream, bool writing);
    ~FLumoraArchive() override;

    // A header and one object record. A type name, when given, is required of
    // the object read. Called while an archive is read, one object record.
    CmObject* readObject(const char* typeName) override;
    // A header and one object record, measured first. Called while an archive
    // is written, one object record.
    bool writeObject(CmObject* object) override;
    // One object record; sharing is decided by the format, not by the flag.
    bool writeObject(CmObject* object, bool shared) override;
    CmObject* readObject(const char* typeName, bool shared) override;

    virtual bool writeStringArchive(const Orvanta::String& string);
    virtual bool readStringArchive(Orvanta::String& string);

    CmObject* readArchive(const char* typeName);
    bool writeArchive(CmObject* object);
    CmObject* readObjectRecord();
    bool writeObjectRecord(CmObject* object);
    // A header, then the object's own data read or written directly.
    bool readInto(CmObject* object);
    bool writeFrom(CmObject* object);
    // What writeFrom and writeArchive would write, in bytes; writes nothing.
    int64 measureData(CmObject* object);
    int64 measureRecord(CmObject* object);

    // False, with the stream where it was, for a header of neither form.
    bool readHeader(int32& totalSize);
    bool writeHeader(int32 totalSize);
    // The class entry of the object's class (the nil entry for null), made
    // on first use.
    FClassEntry* findClassEntry(CmObject* object);

private:
    enum class TagKind { kNil, kReference, kNewObject, kUnresolved };
    struct Tag {
        TagKind kind = TagKind::kUnresolved;
        CmObject* object = nullptr;
        FClassEntry* classEntry = nullptr;
        int32 size = 0;
    };

    bool fail(int32 code);
    // The object when it is of the type (or no type is given); else null.
    CmObject* ofType(CmObject* object, const char* typeName);
    Tag readTag();
    bool acceptSize(int32 size);
    CmObject* readNewObject(const FClassEntry& classEntry, FReadStream& window);
    bool readClassList(int32 count);
    bool skipOlderClassList(int32 count, int64& listBytes);
    void skipToEnd(int64 origin, int32 totalSize);
    // Reads a header, runs body and skips to the end of the archive.
    bool readWhole(const std::function<bool()>& body);

    bool countRecord(CmObject* object);
    bool writeRecord(CmObject* object);
    // In full: class index and size; else null or a reference.
    bool writeTag(const FObjectEntry& entry, bool inFull);
    bool writeNilTag();
    FObjectEntry* findObjectEntry(const CmObject* object) const;
    void dropObjectEntriesFrom(int32 first);
    // Runs body into a byte counter; answers the bytes it wrote.
    int64 countPass(const std::function<bool()>& body);
    bool writeWhole(const std::function<bool()>& body);

    FStream* baseStream;
    uint16 nextClassIndex = 0;
    CmArray classes;
    // Writing: one owned FObjectEntry per distinct object. Reading: the
    // objects made so far, in order, each with a reference of the archive's.
    CmArray objects;
    FClassEntry* nilClass = nullptr;
    bool counting = false;
    FReadStream* window = nullptr;
    // Whole archives being read or written (passes included).
    int32 insideArchive = 0;
    int32 nextOrdinal = 0;
    // Classes listed in the headers written so far.
    int32 listedClasses = 0;
};
