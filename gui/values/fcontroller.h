// FController, the reference-counted base of the application's controllers
// (device panels, dialogs, previews, plug-in controllers): an IController
// that is a CmObject, counted by the object's own count, and that offers
// outside components its values through Orvanta::IHostController.
#pragma once

#include "base/cmobject.h"
#include "values/icontroller.h"

namespace Orvanta {

// A controller of the host as plug-ins see it.
class IHostController : public FUnknown {
public:
    static constexpr FUID iid{0xB08C9B01, 0xB808459F, 0x8916F3C8, 0x44E358B1};

    // [main-thread] The value's plug-in interface with one reference for the
    // caller; null when the controller has no value of that name.
    virtual FUnknown* getPlugValue(const char* name) = 0;

protected:
    ~IHostController() = default;
};

}  // namespace Orvanta

class FController : public ICountedController, public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FController, CmObject)

public:
    FController() : hostFace(this) {}
    FController(const FController& other) : ICountedController(other), CmObject(other), hostFace(this) {}
    FController& operator=(const FController&) = delete;

    CmObject* getObject() override { return this; }
    // One place for messages: the controller's and the object's are the same.
    int32 receiveMessage(FMessage* message) override { return CmObject::receiveMessage(message); }
    // IHostController after a reference; other identifiers as CmObject.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;

    // [main-thread]
    Orvanta::FUnknown* getPlugValue(const char* name);

protected:
    void retainController() override { incRef(); }
    void releaseController() override { decRef(); }

private:
    // The IHostController part, counted with the controller.
    class HostFace : public Orvanta::IHostController {
    public:
        explicit HostFace(FController* owner) : owner(owner) {}
        tresult queryInterface(const Orvanta::TUID id, void** obj) override { return owner->queryInterface(id, obj); }
        int32 addRef() override { return owner->incRef(); }
        int32 release() override { return owner->decRef(); }
        Orvanta::FUnknown* getPlugValue(const char* name) override { return owner->getPlugValue(name); }

    private:
        FController* owner;
    };

    HostFace hostFace;
};
