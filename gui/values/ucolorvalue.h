// UColorValue, an RGB colour as the integer 0xRRGGBB, shown as "#RRGGBB".
#pragma once

#include "values/uintvalue.h"

class UColor;

class UColorValue : public UIntValue {
    CM_DECLARE_CLASS(UColorValue, UIntValue)

public:
    UColorValue() : UIntValue(0, 0x7FFFFFFF) {}
    UColorValue(const UColorValue& other) = default;

    void getString(Orvanta::String& out) const override;
    // "#00ff00" in hexadecimal, other text in decimal; unreadable text
    // changes nothing.
    void setFromString(const char* text) override;
    // Full alpha; each channel widened to 16 bits.
    void getColor(UColor& out) const;
    // The target is not told.
    void setColor(const UColor& color);
};
