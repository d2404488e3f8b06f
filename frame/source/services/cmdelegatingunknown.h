// CmDelegatingUnknown lets an interface that is no CmObject (a plug-in object)
// stand where a CmObject is expected: in containers, attribute lists and
// archives. It owns one reference to the interface and hands every interface
// query to it, the CmObject identity included, so code that asks the wrapper
// for a CmObject behind it gets none.
//
// A wrapper made with the plug-in's module counts itself as a user of the
// module (FModuleBase::addUse), so the module's code stays loaded while the
// object lives. Copies share the object but never the module use.
//
// Stored form: the object's class identifier as 32 hexadecimal digits, then
// the object's state as an attribute list (in attribute lists: "GUID" and the
// nested list "ObjData"). Reading makes a new object of that class through the
// plug-in components of the component registry, or else through the host
// classes, and lets it restore itself.
#pragma once

#include "base/cmobject.h"

class FModuleBase;

class CmDelegatingUnknown : public CmObject {
    CM_DECLARE_CLASS(CmDelegatingUnknown, CmObject)

public:
    static constexpr const char* kObjectDataKey = "ObjData";

    CmDelegatingUnknown() = default;
    // Takes over the caller's reference to object (null: an empty wrapper);
    // with an owner, holds one use of it until the wrapper goes.
    explicit CmDelegatingUnknown(Orvanta::FUnknown* object, FModuleBase* owner = nullptr);
    // Shares the wrapped object with a reference of its own, without owner.
    CmDelegatingUnknown(const CmDelegatingUnknown& other);
    CmDelegatingUnknown& operator=(const CmDelegatingUnknown&) = delete;
    ~CmDelegatingUnknown() override;

    // [any-thread] Answered by the wrapped object alone; kNoInterface when empty.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    // Another wrapper around the same object, or this very object.
    bool isEqual(const CmObject* other) const override;

    // Each fails when the object does not offer its attribute persistence or
    // (reading) neither a plug-in component nor a host class of the stored
    // class can make one.
    // Reading and restoring drop the object held before in any case; the
    // owner stays.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    // No reference added.
    Orvanta::FUnknown* getWrapped() const { return wrapped; }
    FModuleBase* getOwner() const { return owner; }

private:
    void releaseWrapped();
    // Replaces the wrapped object by a new one of the class; false when none could be made.
    bool recreate(const Orvanta::FUID& classId);

    Orvanta::FUnknown* wrapped = nullptr;
    FModuleBase* owner = nullptr;
};
