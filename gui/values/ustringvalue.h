// UStringValue, a value that holds a text; its integer face is 1 when the
// text is not empty. Typed text always reaches the target, changed or not.
#pragma once

#include "base/orvantastring.h"
#include "services/uvalue.h"

class UStringValue : public UValue {
    CM_DECLARE_CLASS(UStringValue, UValue)

public:
    explicit UStringValue(const char* initial = nullptr);
    UStringValue(const UStringValue& other) : UValue(other), text(other.text) {}

    const Orvanta::String& getStringObject() const { return text; }
    const Orvanta::String& getText() const { return text; }
    // Stores a different text; the dependants hear of it. No target.
    void setString(const char* text);
    UStringValue& assign(const char* newText) {
        setString(newText);
        return *this;
    }
    // Sets, then always tells the target.
    void applyString(const char* text);

    int32 getValueType() const override { return kTextValueType; }
    int32 getIntValue() const override { return text.isEmpty() ? 0 : 1; }
    void getString(Orvanta::String& out) const override { out = text; }
    void setFromString(const char* newText) override { applyString(newText); }
    // From another text value only.
    void applyValueOf(UValue* other) override;
    // The binary form: the text (count with its zero, then the bytes).
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // A copy of the text under "String".
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

private:
    Orvanta::String text;
};
