// Persistent classes for the object archive tests: a parent and child class
// with versions of their own, a node that holds one child object, and
// classes whose read operation fails, reads too little or reads too much.
#pragma once

#include "base/cmobject.h"
#include "storage/farchive.h"

#include <cstdint>
#include <vector>

// Builds stored bytes by hand, little-endian.
struct ArchiveBytes {
    std::vector<uint8_t> data;

    ArchiveBytes& i16(int16 value);
    ArchiveBytes& i32(int32 value);
    ArchiveBytes& u32(uint32 value) { return i32(int32(value)); }
    // A counted class name: int32 length with the zero, the text, the zero.
    ArchiveBytes& name(const char* text);
    ArchiveBytes& raw(std::vector<uint8_t> bytes);
    int32 size() const { return int32(data.size()); }
};

// Version 3.
class ArchP : public CmObject {
    CM_DECLARE_CLASS(ArchP, CmObject)

public:
    ArchP() = default;
    explicit ArchP(int32 a) : a(a) {}

    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;

    int32 a = 0;
    // What the archive answered while this object was read.
    int32 seenVersion = -1;
};

// Version 5, below ArchP.
class ArchC : public ArchP {
    CM_DECLARE_CLASS(ArchC, ArchP)

public:
    ArchC() = default;
    ArchC(int32 a, int16 b) : ArchP(a), b(b) {}

    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;

    int16 b = 0;
    int32 seenParentVersion = -1;
};

// A value and one child object, which it holds a reference to. Counts the
// live nodes, so tests can see that everything read is freed.
class ArchNode : public CmObject {
    CM_DECLARE_CLASS(ArchNode, CmObject)

public:
    ArchNode() { ++alive; }
    explicit ArchNode(int32 value, CmObject* child = nullptr);
    ArchNode(const ArchNode& other);
    ~ArchNode() override;

    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;

    // The child without the reference the node holds (cycles are broken so).
    CmObject* takeChild();
    // Adds a reference of the node's own.
    void setChild(CmObject* object);

    int32 value = 0;
    CmObject* child = nullptr;
    // Written and read without sharing.
    bool unsharedChild = false;

    static int32 alive;
};

// Reads its int32, then fails.
class ArchFailing : public CmObject {
    CM_DECLARE_CLASS(ArchFailing, CmObject)

public:
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;
};

// Writes three int32 values and reads only the first.
class ArchShortReader : public CmObject {
    CM_DECLARE_CLASS(ArchShortReader, CmObject)

public:
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;

    int32 first = 0;
};

// Writes one int32 value and reads two.
class ArchLongReader : public CmObject {
    CM_DECLARE_CLASS(ArchLongReader, CmObject)

public:
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;

    int32 first = 0;
    int32 second = -1;
};

// Its write operation fails.
class ArchUnwritable : public CmObject {
    CM_DECLARE_CLASS(ArchUnwritable, CmObject)

public:
    bool write(FArchive* archive) const override;
};
