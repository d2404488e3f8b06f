// FVariantValue, the typed value that crosses the attribute-list interface
// between the host and plug-ins: a 64-bit integer, a double, a text or an
// object. With kOwner set the record owns its text (a copy it frees) or holds
// a reference on its object (released when the record is cleared).
//
// A record is used by one thread at a time.
#pragma once

#include "base/funknown.h"

struct FVariantValue {
    enum Type : uint16 {
        kEmpty = 0,
        kInteger = 1,
        kFloat = 2,
        kString = 4,
        kObject = 8,
        kOwner = 16,
    };

    FVariantValue() = default;
    // Texts are duplicated and objects given a further reference: a copy owns
    // what it holds.
    FVariantValue(const FVariantValue& other) { copyFrom(other); }
    FVariantValue& operator=(const FVariantValue& other) { return assign(other); }
    ~FVariantValue() { clear(); }

    // Frees an owned text or releases an owned object; then empty.
    void clear();
    // clear, then the copy rules; assigning a record to itself changes nothing.
    FVariantValue& assign(const FVariantValue& other);

    // Each clears first.
    void setInt(int64 value);
    void setFloat(double value);
    // copy: the record owns a duplicate of text; otherwise it points at text,
    // which must outlive the record.
    void setString(const char* text, bool copy);
    // owned: the record takes over the caller's reference.
    void setObject(Orvanta::FUnknown* object, bool owned);

    // The low bits that tell the kind of value.
    uint16 kind() const { return type & 0xF; }
    bool isOwner() const { return (type & kOwner) != 0; }
    // Gives up ownership: the caller took over the text or the reference.
    void dropOwnership() { type = uint16(type & ~kOwner); }

    uint16 type = kEmpty;
    union {
        int64 intValue = 0;
        double floatValue;
        const char* string;
        Orvanta::FUnknown* object;
    };

private:
    void copyFrom(const FVariantValue& other);
};
