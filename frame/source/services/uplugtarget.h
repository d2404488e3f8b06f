// UPlugTarget, the target a plug-in object becomes for a host value
// (UValue::setPlugTarget): user changes reach the plug's valueChanged, and
// edit gestures reach beginEditValue and endEditValue when the plug offers
// the edit interface. The adapter holds a reference to the plug, so a value
// edited after the plug-in let go of it never calls into freed memory.
#pragma once

#include "base/cmobject.h"
#include "services/ivalue.h"

namespace Orvanta {

// What a plug-in object handed to setPlugTarget implements.
class IValueTargetPlug : public FUnknown {
public:
    // [main-thread] The changed object and a change code, as dependants hear it.
    virtual void update(FUnknown* changed, int32 code) = 0;
    // [main-thread] The user changed the value with this tag.
    virtual void valueChanged(IValue2* value, int32 tag) = 0;

protected:
    ~IValueTargetPlug() = default;
};

// The optional edit interface of such a plug.
class IValueEditTarget : public FUnknown {
public:
    static constexpr FUID iid{0xFD4E5827, 0xC8984306, 0xB49DF0B7, 0x8A80AF22};

    // [main-thread] A user gesture on the value begins or ends.
    virtual void beginEditValue(IValue2* value) = 0;
    virtual void endEditValue(IValue2* value) = 0;

protected:
    ~IValueEditTarget() = default;
};

}  // namespace Orvanta

class UPlugTarget : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UPlugTarget, CmObject)

public:
    // The plug (not null) gains a reference for the adapter's life.
    explicit UPlugTarget(Orvanta::IValueTargetPlug* plug);
    // A new adapter for the same plug.
    UPlugTarget(const UPlugTarget& other) : UPlugTarget(other.plug) {}
    ~UPlugTarget() override;

    // A value that changed: the plug's valueChanged with its tag.
    void update(CmObject* changed, int32 code) override;
    // "BeginEdit" and "EndEdit" (true also when nothing could be called);
    // anything else false.
    int32 receiveMessage(FMessage* message) override;

    Orvanta::IValueTargetPlug* getPlug() const { return plug; }

private:
    Orvanta::IValueTargetPlug* plug;
};
