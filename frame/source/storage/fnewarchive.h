// FNewArchive, the binary object archive: project files, undo records, presets
// and the small "bin" settings files store their object graphs through it.
// An archive is a bare sequence of object records starting wherever the
// stream stood when the archive was made; each record is
//
//     int32 0                       a null object
//     int32 p > 0                   the object whose size field lies at p
//     int32 -2, name, int16 ver     an ancestor class of what follows (repeats)
//     int32 -1, name, int16 ver     the object's class, then int32 size, data
//     int32 0x80000000 + q          the class declared at q, then size, data
//
// in the stream's byte order, positions relative to the archive's start. A
// shared object is written once and referred to by position afterwards, so
// shared objects and cycles survive a round trip; every ancestor class carries
// its own version, and objects of classes this program does not know are
// skipped by their size.
//
// Files come from outside: every size, position and class name is checked
// before it is used. The reading archive holds one reference to every shared
// object it has read until it is destroyed, so a later back reference can
// never hand out an object its first holder has already released; an object
// whose read failed is marked dead and references to it give kResultNoObject.
// An archive is used by one thread at a time.
#pragma once

#include "base/cmthashtable.h"
#include "base/cmtorderedarray.h"
#include "storage/farchive.h"

#include <memory>
#include <set>

// An object entered in a reading archive, keyed by the position of its size
// field. A null object marks an entry whose read failed.
struct FLoadedCmObject {
    int32 position = 0;
    CmObject* object = nullptr;
    // References handed to the archive by keepObject, given back at its end.
    int16 keptCount = 0;

    friend bool operator==(const FLoadedCmObject& a, const FLoadedCmObject& b) { return a.position == b.position; }
    friend bool operator>(const FLoadedCmObject& a, const FLoadedCmObject& b) { return a.position > b.position; }
};

// A class declared or defined in a reading archive, keyed by the position of
// its tag. A null record marks a class this program does not know.
struct FLoadedFClass {
    static constexpr int16 kUnknownVersion = int16(-1);

    int32 position = 0;
    const ClassRecord* record = nullptr;
    int16 version = 0;

    friend bool operator==(const FLoadedFClass& a, const FLoadedFClass& b) { return a.position == b.position; }
    friend bool operator>(const FLoadedFClass& a, const FLoadedFClass& b) { return a.position > b.position; }
};

class FNewArchive : public FArchive {
public:
    static constexpr int32 kNil = 0;
    static constexpr int32 kClassDeclaration = -2;
    static constexpr int32 kClassDefinition = -1;
    static constexpr uint32 kClassReference = 0x80000000u;
    // Objects nested deeper than this are refused: each level is a few stack
    // frames of read operations.
    static constexpr int32 kMaxNestingDepth = 256;

    // Starts at the stream's current position; the stream stays the caller's.
    FNewArchive(FStream* stream, bool writing);
    // A reading archive releases every shared object it read, plus each
    // reference handed to it by keepObject.
    ~FNewArchive() override;

    using FArchive::readObject;
    using FArchive::writeObject;

    // False, writing nothing, once the result is not good. A failed write of
    // the stream gives kResultStreamFailed, a failed write operation of the
    // object kResultNoObject.
    bool writeObject(CmObject* object, bool shared) override;
    // A new reference for the caller, or null: for a null record, an object of
    // a class this program does not know (result unchanged), or a failure
    // (see the result).
    CmObject* readObject(const char* typeName, bool shared) override;
    // The version stored for the first class of that name met so far; 0 when
    // there is none and on a writing archive.
    int32 getClassVersion(const char* className) const override;
    // The caller hands one of its references to a shared object read through
    // this archive; it is released when the archive goes. False when the
    // object was not read here or the archive writes.
    bool keepObject(CmObject* object) override;
    // A class header followed by a size of 0, for callers that then write
    // their objects in a compact form of their own.
    bool writeClass(const ClassRecord* record) override;
    // The class of such a header, whose version becomes the current one.
    const ClassRecord* readClass() override;

    // The class chain of record not yet in this archive, then its definition
    // or a reference to it; the caller writes the size next.
    bool writeClassHeader(const ClassRecord* record);
    // Reads class records up to the size of the object that follows. Answers
    // the class, or null with tag 0 for a nil or skipped object, tag > 0 for a
    // back reference, and a failure in the result.
    const ClassRecord* readClassHeader(int32& tag, int16& classVersion, int32& size);

    // The id recorded for a pointer while writing, -1 when none.
    int32 getObjectId(const void* pointer) const;
    // Records id for pointer unless the pointer is present already.
    void setObjectId(const void* pointer, int32 id);

private:
    using IdDictionary = CmTHashDictionary<const void*, long>;

    // The position relative to start, or -1 beyond what a record can refer to.
    int32 relativePosition();
    // Keeps the first failure; answers false for chaining.
    bool fail(int32 code);
    bool writeClassName(int32 tag, const ClassRecord* record);
    bool writeSizedData(const CmObject* object, bool shared);

    // A size read from the stream: not negative and within both the stream
    // and the object being read.
    bool acceptSize(int32 size);
    // Reads the declarations and the tag after them; answers the tag's
    // position. A tag or name that cannot be read fails, with tag nil.
    int32 readDeclarations(int32& tag);
    const ClassRecord* readDefinition(int32 position, int32& tag, int16& classVersion, int32& size);
    const ClassRecord* findReferencedClass(int32 classPosition, int32 position, int16& classVersion);
    // An object of a class this program does not know: read as nil.
    void skipObject(int32& tag, int32 size);
    void rescanClassRecords(int32 position);
    void enterClass(int32 position, const ClassRecord* record, int16 classVersion);
    CmObject* readNewObject(const ClassRecord* record, int16 classVersion, int32 size, const char* typeName,
                            bool shared);
    CmObject* readReference(int32 tag, const char* typeName);
    bool enterObject(int32 position, CmObject* object);
    void markDead(CmObject* object);

    int64 start = 0;
    std::unique_ptr<IdDictionary> ids;
    std::unique_ptr<CmTOrderedArray<FLoadedCmObject>> objects;
    std::unique_ptr<CmTOrderedArray<FLoadedFClass>> classes;

    // The stream position where the object being read ends.
    int64 limit = 0;
    // Class positions already looked for in skipped data, each at most once.
    std::set<int32> rescanned;
    bool rescanning = false;
};
