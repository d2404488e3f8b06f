// The view of a host value that plug-ins receive. Every value of the host
// offers IValue2; the operations run the value's own, so a plug-in sees what
// the host's controls see. Plug-ins obtain new values as host classes by the
// identifiers of uvalue.h.
//
// Every operation is [main-thread], like the values themselves.
#pragma once

#include "base/funknown.h"

class CmObject;

namespace Orvanta {

class IValue : public FUnknown {
public:
    static constexpr FUID iid{0x7996D80C, 0x0C444221, 0xBD9EA6D8, 0x79F33A3E};

protected:
    ~IValue() = default;
};

class IValue2 : public IValue {
public:
    static constexpr FUID iid{0x5220E2C6, 0x4521450E, 0xAF2381AF, 0x28BD2208};
    // The buffer of getCString.
    static constexpr int32 kCStringSize = 128;

    // The value's text, cut to kCStringSize - 1 bytes, into buffer, which
    // holds kCStringSize bytes.
    virtual void getCString(char* buffer) const = 0;
    virtual void setFromString(const char* text) = 0;
    virtual int32 getValue() const = 0;
    // A user change: the target is told.
    virtual void applyIntValue(int32 value) = 0;
    virtual int32 getMinimum() const = 0;
    virtual int32 getMaximum() const = 0;
    // The plug becomes the value's target (null: none).
    virtual void setPlugTarget(FUnknown* plug, int32 tag) = 0;
    // What getValueType answers.
    enum ValueType : int32 { kPlainValueType = 0, kIntValueType = 1, kFloatValueType = 2, kTextValueType = 3 };
    virtual int32 getValueType() const = 0;
    virtual int32 getTag() const = 0;
    virtual void enableNotify(bool on) = 0;
    virtual void setEnabled(bool on) = 0;
    virtual bool isEnabled() const = 0;
    // Opens (true) or closes (false) a user gesture.
    virtual void setEditing(bool on) = 0;
    virtual bool isBeingEdited() const = 0;
    // With a buffer, copies at most *size - 1 bytes of the text and a zero
    // into buffer, which holds *size bytes; nothing when size is null or not
    // positive. With a null buffer, stores the text's length plus one in *size.
    virtual void copyString(char* buffer, int32* size) const = 0;
    virtual void setStringNotify(const char* text, bool notifyTarget) = 0;
    virtual void setIntValueNotify(int32 value, bool notifyTarget) = 0;
    virtual void setMinimum(int32 value) = 0;
    virtual void setMaximum(int32 value) = 0;
    virtual float getFloatValue() const = 0;
    virtual void setFloatValue(float value, bool notifyTarget) = 0;
    virtual float getFloatMin() const = 0;
    virtual float getFloatMax() const = 0;
    virtual void setFloatMin(float value) = 0;
    virtual void setFloatMax(float value) = 0;
    virtual float getNormalized() const = 0;
    virtual void setNormalizedNotify(float value, bool notifyTarget) = 0;
    // Borrowed; null when the value has no target.
    virtual FUnknown* getTarget() const = 0;
    virtual bool resetToDefault() = 0;
    virtual bool setDefaultFloat(float value) = 0;
    virtual bool getDefaultFloat(float* value) const = 0;
    virtual bool queryFlag(int32 which) const = 0;
    virtual void setFlag(int32 which, bool on) = 0;

protected:
    ~IValue2() = default;
};

}  // namespace Orvanta
