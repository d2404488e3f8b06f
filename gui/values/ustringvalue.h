// UStringValue, a value that holds a text; its integer face is 0.
#pragma once

#include "base/orvantastring.h"
#include "services/uvalue.h"

class UStringValue : public UValue {
    CM_DECLARE_CLASS_NO_RECORD(UStringValue, UValue)

public:
    UStringValue() = default;
    UStringValue(const UStringValue& other) : UValue(other), text(other.text) {}

    // [main-thread] Stores a different text; the dependants hear of it.
    void setString(const char* text);
    // [main-thread] Sets, then tells the target.
    void applyString(const char* text);
    void getString(Orvanta::String& out) const override { out = text; }
    const Orvanta::String& getText() const { return text; }
    // The user-edit path of the value interface.
    void setFromString(const char* newText) override { applyString(newText); }
    int32 getIntValue() const override { return 0; }
    void setIntValue(int32) override {}

private:
    Orvanta::String text;
};
