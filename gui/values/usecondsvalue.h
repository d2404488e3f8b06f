// USecondsValue, a number of seconds shown and typed as a time of day.
#pragma once

#include "values/uintvalue.h"

class USecondsValue : public UIntValue {
    CM_DECLARE_CLASS(USecondsValue, UIntValue)

public:
    explicit USecondsValue(int32 mode = 0) : UIntValue(0, 0x7FFFFFFF), mode(mode) {}
    USecondsValue(const USecondsValue& other) = default;

    // Kept for the owner.
    int32 getMode() const { return mode; }
    void getString(Orvanta::String& out) const override;
    // Unreadable text changes nothing.
    void setFromString(const char* text) override;

private:
    int32 mode;
};
