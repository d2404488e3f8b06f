// FSimpleArchive, the compact object archive for data that stays inside the
// program or travels between its parts: values in attribute lists, settings
// in memory streams, network messages, documents. Each object is
//
//     int32 0                        a null object
//     int32 n > 0                    the shared object numbered n
//     int32 -1, name, int16 ver      a new class (takes the next number), data
//     int32 0x80000000 + n           the class numbered n, data
//
// in the stream's byte order. Classes and shared objects are numbered from 1
// in the order they first appear; there are no sizes, so an object of an
// unknown class cannot be skipped and reading it is an error.
//
// Data from outside (a peer on the network) must not choose what the program
// creates: a type name given to readObject is required of new objects too,
// before they are made, and setAllowedClasses limits new objects to a list
// of classes. The reading archive holds a reference to every shared object it
// read until it is destroyed; references to an object whose read failed are
// refused. An archive is used by one thread at a time.
#pragma once

#include "base/cmobject.h"
#include "base/cmtarray.h"
#include "storage/farchive.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CmBTreeDictionary;

// A pointer as the key of a dictionary, compared by its value.
class FPointer : public CmObject {
    CM_DECLARE_CLASS(FPointer, CmObject)

public:
    FPointer() = default;
    explicit FPointer(const void* value) : value(value) {}

    bool isEqual(const CmObject* other) const override;
    // As unsigned numbers: 1 when the other's value is the smaller.
    int32 compare(const CmObject* other) const override;

    const void* value = nullptr;
};

// A number as the value of a dictionary.
class FIndex : public CmObject {
    CM_DECLARE_CLASS(FIndex, CmObject)

public:
    FIndex() = default;
    explicit FIndex(int32 value) : value(value) {}

    int32 value = 0;
};

// An entry of a reading archive: a class (with its stored version), a shared
// object, or nothing (an unknown class, or an object that failed or was never
// made).
struct FLoaded {
    int16 version = 0;
    const ClassRecord* record = nullptr;
    CmObject* object = nullptr;

    friend bool operator==(const FLoaded& a, const FLoaded& b) {
        return a.record == b.record && a.object == b.object && a.version == b.version;
    }
};

class FSimpleArchive : public FArchive {
public:
    static constexpr int32 kNil = 0;
    static constexpr int32 kClassDefinition = -1;
    static constexpr uint32 kClassReference = 0x80000000u;
    static constexpr int32 kMaxNestingDepth = 256;
    // Longer stored class names are refused before their bytes are read.
    static constexpr int32 kMaxClassNameSize = 256;

    // The stream stays the caller's.
    FSimpleArchive(FStream* stream, bool writing);
    ~FSimpleArchive() override;

    using FArchive::readObject;
    using FArchive::writeObject;

    // False, writing nothing, once the result is not good; a write operation
    // of the object that fails gives kResultNoObject.
    bool writeObject(CmObject* object, bool shared) override;
    // A new reference for the caller, or null: for a null object, or a failure
    // (see the result). typeName, when given, is required of every object.
    CmObject* readObject(const char* typeName, bool shared) override;
    bool writeClass(const ClassRecord* record) override;
    // Leaves the archive's version alone.
    const ClassRecord* readClass() override;

    // Limits the classes of new objects, nested ones included, to these stored
    // names; others are refused with kResultWrongClass before they are made.
    void setAllowedClasses(std::vector<std::string> classNames);

    const ClassRecord* readClassHeader(int32& tag, int16& classVersion);
    bool writeClassHeader(const ClassRecord* record);
    // The number of a pointer written before, 0 when none.
    int32 lookUpNumber(const void* pointer) const;
    // Gives the pointer the next number.
    void assignNumber(const void* pointer);

private:
    bool fail(int32 code);
    bool put(int32 value);
    bool readClassName(std::string& name);
    bool isAllowed(const ClassRecord* record) const;
    CmObject* readNewObject(const ClassRecord* record, int16 classVersion, const char* typeName, bool shared);
    CmObject* readReference(int32 tag, const char* typeName);
    void dropLoadedObject(int32 number);

    std::unique_ptr<CmTArray<FLoaded>> loaded;
    std::unique_ptr<CmBTreeDictionary> ids;
    int32 nextNumber = 1;
    std::optional<std::vector<std::string>> allowedClasses;
};
