// Object placeholders: what attribute archives leave in a list for an object
// that is made only when somebody asks for it. An FXmlInstance keeps the class
// name and the stored attributes of one object and makes the object on first
// use; an FXmlReference stands for a further use of an instance. Placeholders
// of one identity are equal and hash alike.
//
// Making the object is not guarded: the first getObject of an instance must
// not run on two threads at once.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"

class FXmlObject : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FXmlObject, CmObject)

public:
    explicit FXmlObject(int64 identity) : identity(identity) {}

    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    uint32 hash(uint32 tableSize) const override;

    // The object, made on first use; null when it cannot be made. No reference added.
    virtual CmObject* getObject() = 0;
    // The stored attributes while the object has not been made; null afterwards.
    virtual FAttributes* getAttributes() = 0;

    int64 getIdentity() const { return identity; }

private:
    int64 identity;
};

class FXmlInstance : public FXmlObject {
    CM_DECLARE_CLASS_NO_RECORD(FXmlInstance, FXmlObject)

public:
    // Takes over the caller's reference to attributes.
    FXmlInstance(int64 identity, FAttributes* attributes, const char* className);
    // Shares object and attributes with references of its own.
    FXmlInstance(const FXmlInstance& other);
    FXmlInstance& operator=(const FXmlInstance&) = delete;
    ~FXmlInstance() override;

    // Makes an object of the stored class, which restores itself from the
    // stored attributes; the attributes go in any case.
    CmObject* getObject() override;
    FAttributes* getAttributes() override;

    const char* getStoredClassName() const { return className.text(); }

private:
    CmObject* object = nullptr;
    FAttributes* attributes;
    Orvanta::String className;
};

class FXmlReference : public FXmlObject {
    CM_DECLARE_CLASS_NO_RECORD(FXmlReference, FXmlObject)

public:
    explicit FXmlReference(int64 identity) : FXmlObject(identity) {}
    FXmlReference(const FXmlReference& other);
    FXmlReference& operator=(const FXmlReference&) = delete;
    ~FXmlReference() override;

    // The target's answers; null without target.
    CmObject* getObject() override;
    FAttributes* getAttributes() override;

    FXmlObject* getTarget() const { return target; }
    // Holds target with a reference of its own.
    void setTarget(FXmlObject* newTarget);

private:
    FXmlObject* target = nullptr;
};
