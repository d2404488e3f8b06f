// FBinArchive, the binary attribute block: what an FAttributes writes of
// itself into the binary object archive, with every object its values refer
// to. Each object is defined once (persistent class name, 64-bit identity, the
// attributes it stores of itself) and referred to by identity afterwards.
// Reading gives the same placeholders as the XML archive, so objects are made
// only when somebody asks for them.
//
// All numbers are in the stream's byte order. A block is an int32 entry count
// and the entries; an entry is its key (int32 count including the zero, then
// the bytes; 0 for none), a uint16 kind and the value:
//   1 int64 | 4 double | 8 int32 length, then the bytes (no zero) |
//   2 uint16 object code and its payload | anything else: nothing.
// Object codes: 6 nested block; 201 object list (per element 20 + definition
// or 21 + identity); 5 list of blocks; 2 int64 list; 3 double list; 4 text
// list; 7 int32 size and bytes; 20 definition; 21 uint64 identity; 0 nothing.
// Old files also hold 1 and 8 (objects of the enclosing object archive) and
// 101 and 108 (objects by class name and a block).
//
// Reading checks every count against the bytes the stream still holds and
// stops at the first short read; what was read before a failure stays. The
// block has no header of its own. An archive is used by one thread.
#pragma once

#include "storage/fattributearchivebase.h"

#include <string>
#include <unordered_set>

class FArchive;
class FStream;

class FBinArchive : public FAttributeArchiveBase {
public:
    // Objects whose definition has been written, by identity (the same object).
    using WrittenObjects = std::unordered_set<const CmObject*>;

    // Object codes of the block.
    enum ObjectCode : uint16 {
        kNoObject = 0,
        kArchivedObjectList = 1,
        kIntList = 2,
        kFloatList = 3,
        kStringList = 4,
        kSubList = 5,
        kNestedBlock = 6,
        kBinary = 7,
        kArchivedObject = 8,
        kDefinition = 20,
        kReference = 21,
        kClassObjectList = 101,
        kClassObject = 108,
        kObjectList = 201,
    };

    // objectArchive: the binary object archive being read, for codes 1 and 8;
    // null when writing. Nothing is owned.
    FBinArchive(FStream* stream, bool forWriting, FArchive* objectArchive = nullptr);

    // One block with a fresh written-objects set.
    bool write(const FAttributes* attributes);
    bool writeAttributes(const FAttributes* attributes, WrittenObjects& written);
    bool writeObjectDefinition(CmObject* object, WrittenObjects& written);

    // Reads one block into attributes (not emptied first) and ties every
    // reference to the definition of its identity; a reference without one
    // fails the read.
    bool read(FAttributes* attributes);
    bool readAttributes(FAttributes* attributes, ReadObjects& readObjects, PendingReferences& pending);
    // The placeholder of one definition, with a reference for the caller; null on failure.
    FXmlInstance* readObjectDefinition(ReadObjects& readObjects, PendingReferences& pending);

private:
    class Depth;

    bool writeEntry(const FStringIDAttribute& entry, WrittenObjects& written);
    bool writeObjectValue(CmObject* object, WrittenObjects& written);
    bool writeListValue(CmObject* list, WrittenObjects& written);
    bool writeObjectElement(CmObject* object, uint16 definitionCode, uint16 referenceCode, WrittenObjects& written);
    bool writeCode(uint16 code);

    bool readEntry(FAttributes* attributes, ReadObjects& readObjects, PendingReferences& pending);
    bool readObjectValue(FAttributes* attributes, const char* key, ReadObjects& readObjects,
                         PendingReferences& pending);
    bool readText(FAttributes* attributes, const char* key);
    bool readBinary(FAttributes* attributes, const char* key);
    bool readIntList(FAttributes* attributes, const char* key);
    bool readFloatList(FAttributes* attributes, const char* key);
    bool readStringList(FAttributes* attributes, const char* key);
    bool readSubList(FAttributes* attributes, const char* key, ReadObjects& readObjects, PendingReferences& pending);
    bool readNestedBlock(FAttributes* attributes, const char* key, ReadObjects& readObjects,
                         PendingReferences& pending);
    bool readObjectList(FAttributes* attributes, const char* key, ReadObjects& readObjects,
                        PendingReferences& pending);
    bool readArchivedObjects(FAttributes* attributes, const char* key, bool asList);
    // After the object archive gave no object: true, with its result cleared,
    // when it only skipped the object; false when it failed.
    bool skipObject();
    bool readClassObjects(FAttributes* attributes, const char* key, bool asList, ReadObjects& readObjects,
                          PendingReferences& pending);
    CmObject* readReferenceValue(PendingReferences& pending);
    FXmlInstance* readClassObject(ReadObjects& readObjects, PendingReferences& pending);

    // An int32 count of items of at least itemSize bytes each; false when it
    // is negative or more than the stream still holds.
    bool readCount(int32& count, int64 itemSize);
    // A counted text; a count below 1 gives the empty text and missing set.
    bool readCountedText(std::string& text, bool* missing = nullptr);
    // count bytes, grown as they arrive; false at a short read.
    bool readBytes(std::string& bytes, int64 count);
    // The bytes between the position and the end of the stream; the largest
    // int64 when the stream cannot tell.
    int64 bytesLeft();

    FStream* stream;
    // Not consulted: the operation called tells the direction.
    bool forWriting;
    FArchive* objectArchive;
    int32 depth = 0;
    int64 streamEnd = -1;
};
