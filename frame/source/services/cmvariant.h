// CmVariant, the base library's dynamically typed value: empty, a 64-bit
// integer, a double, a text or an object. It converts between its kinds,
// compares and orders across kinds (mixed kinds compare as numbers), stores
// itself in attribute lists, exchanges values with the plug-in record
// FVariantValue and applies itself to an observable value of the GUI.
//
// A text or object that the variant does not own (kOwned clear) is never
// freed or released by it: the caller keeps it alive. Every change of kind
// first clears the old value. A variant is used by one thread at a time.
#pragma once

#include "base/cmobject.h"
#include "base/fvariantvalue.h"
#include "base/orvantastring.h"

class UValue;

class CmVariant : public CmObject {
    CM_DECLARE_CLASS(CmVariant, CmObject)

public:
    enum Type : uint16 {
        kEmpty = 0,
        kInteger = 1,
        kObject = 2,
        kFloat = 4,
        kText = 8,
        kKindMask = 0xF,
        // An owned text is a private copy freed by the variant; an owned
        // object is released when the variant is cleared.
        kOwned = 16,
    };

    static constexpr const char* kTypeKey = "type";
    static constexpr const char* kFloatKey = "fValue";
    static constexpr const char* kTextKey = "str";
    static constexpr const char* kObjectKey = "obj";
    static constexpr const char* kIntegerKey = "lValue";

    CmVariant() = default;
    // The copy rules of assign: texts duplicated, objects cloned.
    CmVariant(const CmVariant& other) : CmObject(other) { assign(other); }
    CmVariant& operator=(const CmVariant& other) { return assign(other); }
    ~CmVariant() override { clear(); }

    // Frees an owned text or releases an owned object; then empty.
    void clear();
    void setInt(int64 number);
    void setFloat(double number);
    // copy: the variant keeps an owned copy of text; otherwise it points at
    // text (which may be null) and the caller keeps it alive.
    void setString(const char* text, bool copy);
    // A borrowed, non-null text becomes an owned copy; nothing otherwise.
    void makeTextOwned();
    // Sets or clears kOwned without touching the value.
    void setOwned(bool owned);
    // A CmObject behind the interface is held without a reference; any other
    // interface is wrapped in an owned CmDelegatingUnknown that holds a
    // reference to it. Null leaves an object kind with no object.
    void setObject(Orvanta::FUnknown* object);
    // Takes the other's kind and value: a text is duplicated, an object cloned,
    // and either copy is owned. Assigning a variant to itself changes nothing.
    CmVariant& assign(const CmVariant& other);

    uint16 getType() const { return type; }
    uint16 kind() const { return type & kKindMask; }
    bool isEmpty() const { return kind() == kEmpty; }

    // Floats truncate toward zero (saturating, NaN 0); texts parse as decimal
    // (0 without digits); empty and objects give 0.
    int64 getInt() const;
    // Integers convert; texts parse (0.0 without a number); empty and objects 0.0.
    double getFloat() const;
    // The object when it is of className; null otherwise. No reference added.
    CmObject* getObject(const char* className) const;
    // The text of a text kind (may be null); null for every other kind.
    const char* getText() const { return kind() == kText ? value.text : nullptr; }
    // Texts as they are, integers "%lld", floats "%.2lf", string objects their
    // text, time objects their date and time of day. False, out unchanged,
    // for empty and other objects.
    bool toString(Orvanta::String& out) const;

    // Texts and objects are handed over as pointers, neither copied nor owned:
    // the record is valid while this variant holds them.
    FVariantValue toPlugVariant() const;
    // Clears the target first.
    void copyToPlugVariant(FVariantValue& target) const;
    // Texts become owned copies (empty for null), objects go through setObject;
    // any other kind leaves the variant empty.
    void assignPlugVariant(const FVariantValue& source);

    // [main-thread] Sets the value from this variant; nothing for null.
    void applyToValue(UValue* target) const;

    // Another variant by the rules of its kinds; any other object by identity.
    bool isEqual(const CmObject* other) const override;
    // -1, 0 or 1 (an object's own compare for two objects); any other object
    // by address.
    int32 compare(const CmObject* other) const override;
    // "type" with the whole type word, then the value under the key of its kind.
    bool storeAttributes(FAttributes* attributes) const override;
    // False, the variant left empty, when "type" is missing.
    bool restoreAttributes(FAttributes* attributes) override;

private:
    static char* duplicate(const char* text);
    bool equalsSameKind(const CmVariant& other) const;
    void setOwnedText(const char* text);
    void restoreValue(const FAttributes& attributes);

    uint16 type = kEmpty;
    union {
        int64 integer;
        double real;
        const char* text;
        CmObject* object;
    } value{.integer = 0};
};
