// The interfaces of float values for plug-ins: the display precision, and
// the transform that maps a plain value to its normalised position and back
// (logarithmic and other curves). Every operation is [main-thread].
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IFloatValue : public FUnknown {
public:
    static constexpr FUID iid{0x86F79E00, 0x9B904F30, 0xAA215FA9, 0xFE4724BE};

    // Decimals shown; negative: two, with trailing zeros trimmed.
    virtual void setPrecision(int32 precision) = 0;
    virtual int32 getPrecision() const = 0;

protected:
    ~IFloatValue() = default;
};

class IValueTransformer : public FUnknown {
public:
    static constexpr FUID iid{0x2F0E2EE3, 0x01CB4B5E, 0x9548EDEA, 0xC4200FE0};

    virtual float toNormalized(float plain) = 0;
    virtual float fromNormalized(float normalized) = 0;

protected:
    ~IValueTransformer() = default;
};

class IValueTransformTarget : public FUnknown {
public:
    static constexpr FUID iid{0xACA107D0, 0xC45E49F8, 0xA7D3B51B, 0xAB303194};

    // No reference added.
    virtual IValueTransformer* getTransform() const = 0;
    // The value holds a reference; null removes the transform.
    virtual void setTransform(IValueTransformer* transform) = 0;

protected:
    ~IValueTransformTarget() = default;
};

}  // namespace Orvanta
