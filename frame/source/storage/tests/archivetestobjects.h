// Persistent objects for the attribute archive tests: shapes that store a
// number (and optionally another object), one that refuses to store itself,
// and one whose objects are stored under an old class name.
#pragma once

#include "base/cmobject.h"
#include "base/fattributes.h"

#include <atomic>
#include <string>

class ArchiveTestShape : public CmObject {
    CM_DECLARE_CLASS(ArchiveTestShape, CmObject)

public:
    ArchiveTestShape() { ++made; }
    explicit ArchiveTestShape(int64 size) : size(size) { ++made; }
    ArchiveTestShape(const ArchiveTestShape& other) : CmObject(other), size(other.size) { ++made; }

    bool storeAttributes(FAttributes* attributes) const override { return attributes->setInt("size", size); }
    bool restoreAttributes(FAttributes* attributes) override { return attributes->getInt("size", size); }

    int64 size = 0;
    // Every shape (and derived object) constructed so far.
    static std::atomic<int32> made;
};

// A shape that also points at another object (not owned), stored under "next".
class ArchiveTestLink : public ArchiveTestShape {
    CM_DECLARE_CLASS(ArchiveTestLink, ArchiveTestShape)

public:
    ArchiveTestLink() = default;
    ArchiveTestLink(int64 size, CmObject* next) : ArchiveTestShape(size), next(next) {}
    ~ArchiveTestLink() override;

    bool storeAttributes(FAttributes* attributes) const override;
    // Keeps the restored object with a reference of its own.
    bool restoreAttributes(FAttributes* attributes) override;

    CmObject* next = nullptr;
    bool ownsNext = false;
};

// Stored under its old name "ArchiveTestOldName", which also makes one.
class ArchiveTestRenamed : public ArchiveTestShape {
    CM_DECLARE_CLASS(ArchiveTestRenamed, ArchiveTestShape)
};

// An attribute list of a class of its own: archives treat it as an object.
class ArchiveTestAttributes : public FAttributes {
    CM_DECLARE_CLASS(ArchiveTestAttributes, FAttributes)
};

class ArchiveTestRefuser : public CmObject {
    CM_DECLARE_CLASS(ArchiveTestRefuser, CmObject)

public:
    bool storeAttributes(FAttributes*) const override { return false; }
};

// The bytes of a document with every "{n}" replaced by the identity written
// for object n of ids.
std::string withIdentities(std::string text, std::initializer_list<const CmObject*> ids);
