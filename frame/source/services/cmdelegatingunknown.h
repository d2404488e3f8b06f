// CmDelegatingUnknown lets an interface that is no CmObject (a plug-in object)
// stand where a CmObject is expected: in containers, attribute lists and
// archives. It owns one reference to the interface and hands every interface
// query to it, the CmObject identity included, so code that asks the wrapper
// for a CmObject behind it gets none.
//
// Stored form: the interface's class identifier as a text of 32 hexadecimal
// digits, then the object's state as an attribute list. Reading makes a new
// object of that class through the host classes and lets it restore itself.
#pragma once

#include "base/cmobject.h"

class CmDelegatingUnknown : public CmObject {
    CM_DECLARE_CLASS(CmDelegatingUnknown, CmObject)

public:
    CmDelegatingUnknown() = default;
    // Takes over the caller's reference to object (null: an empty wrapper).
    explicit CmDelegatingUnknown(Orvanta::FUnknown* object) : wrapped(object) {}
    // Shares the wrapped object with a reference of its own.
    CmDelegatingUnknown(const CmDelegatingUnknown& other);
    CmDelegatingUnknown& operator=(const CmDelegatingUnknown&) = delete;
    ~CmDelegatingUnknown() override;

    // [any-thread] Answered by the wrapped object alone; kNoInterface when empty.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    // Another wrapper around the same object, or this very object.
    bool isEqual(const CmObject* other) const override;

    // Both fail when the object does not offer its attribute persistence or
    // (reading) no object of the stored class can be made. Reading drops the
    // object held before in any case.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

    // No reference added.
    Orvanta::FUnknown* getWrapped() const { return wrapped; }

private:
    void releaseWrapped();

    Orvanta::FUnknown* wrapped = nullptr;
};
