// FAttributeValue, the entry of every attribute list: one typed value (integer,
// double, text, object, interface or raw pointer) with a flag word that tells
// its kind, who owns it and two marks. FStringIDAttribute keys an entry by a
// text, FIntIDAttribute by a 32-bit identifier.
//
// Holding bits of an object or interface: kOwned, the entry took over the
// caller's reference; kHeld, the entry added a reference of its own; neither,
// the entry only points at it. For a text, kHeld means the entry borrows the
// caller's text; otherwise it owns a CmString with a copy. Both holding forms
// are released when the value changes or the entry goes.
//
// The marks are given when an entry is made and survive every change of its
// value: kNotCopied leaves the entry out of copies of its list, kNotExported
// out of exported and archived forms.
//
// An entry and its list are used by one thread at a time.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"

class CmString;

class FAttributeValue : public CmObject {
    CM_DECLARE_CLASS(FAttributeValue, CmObject)

public:
    enum Flags : uint16 {
        kInteger = 1,
        kObject = 2,
        kFloat = 4,
        kText = 8,
        kInterface = 256,
        kPointer = 512,
        kKindMask = 0x30F,

        kHeld = 16,
        kOwned = 32,
        kHoldingMask = kHeld | kOwned,

        kNotExported = 64,
        kNotCopied = 128,
        kMarkMask = kNotExported | kNotCopied,
    };

    // The marks argument of the lists: bit 0 gives kNotExported, bit 1 kNotCopied.
    static uint16 marksFrom(int32 marks);
    // A double toward zero, for the getters that convert between the two kinds;
    // values beyond the integer range saturate and NaN gives 0.
    static int64 truncated(double value);

    FAttributeValue() = default;
    explicit FAttributeValue(int32 marks) : flags(marksFrom(marks)) {}
    // Copies by the kind: owned objects are cloned, held ones shared with a
    // further reference, owned texts copied, borrowed texts borrowed again.
    FAttributeValue(const FAttributeValue& other);
    FAttributeValue& operator=(const FAttributeValue&) = delete;
    ~FAttributeValue() override;

    // The flag word, then the value. Borrowed texts, raw pointers and values
    // without kind cannot be written. Reading takes only the kind and the
    // marks from the stream: what it reads is always owned by the entry.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

    void setInt(int64 value);
    void setFloat(double value);
    // borrow: points at text, which must outlive the value; else keeps a copy.
    void setString(const char* text, bool borrow);
    // holding: 0, kHeld or kOwned. Storing the object already held changes nothing.
    void setObject(CmObject* object, uint16 holding);
    void setInterface(Orvanta::FUnknown* object, uint16 holding);
    void setPointer(void* pointer);
    // Releases what the value holds; the flag word stays for the next store.
    void clear();

    // Integers as they are, texts parsed as decimal; 0 for every other kind.
    int64 getInt() const;
    // Doubles as they are, texts parsed; 0.0 for every other kind.
    double getFloat() const;
    // The owned or borrowed text, or that of a CmString object; null otherwise.
    const char* getString() const;
    void* getPointer() const { return kind() == kPointer ? value.pointer : nullptr; }

    uint16 getFlags() const { return flags; }
    uint16 kind() const { return flags & kKindMask; }
    uint16 holding() const { return flags & kHoldingMask; }
    bool hasMark(uint16 mark) const { return (flags & mark) != 0; }
    bool isBorrowedText() const { return kind() == kText && (flags & kHeld); }

    // The object of an object value; null for other kinds.
    CmObject* getObject() const { return kind() == kObject ? value.object : nullptr; }
    Orvanta::FUnknown* getInterface() const { return kind() == kInterface ? value.unknown : nullptr; }
    // The object of an object value, or the CmObject behind an interface value.
    CmObject* objectBehind() const;
    // Makes an object value held (kHeld) whatever its holding was, adding the
    // reference a pointed-at object lacks.
    void holdObject();

protected:
    // The first bytes of a derived entry's record: its key.
    virtual bool readKey(FArchive*) { return true; }
    virtual bool writeKey(FArchive*) const { return true; }

private:
    union Value {
        int64 integer;
        double real;
        CmObject* object;
        CmString* string;
        const char* borrowed;
        Orvanta::FUnknown* unknown;
        void* pointer;
    };

    // Releases the held value by its flags and zeroes it.
    void releaseValue();
    // Replaces kind and holding bits, keeping the marks.
    void setKind(uint16 kindAndHolding) { flags = uint16((flags & kMarkMask) | kindAndHolding); }
    void copyObjectFrom(const FAttributeValue& other);
    void copyInterfaceFrom(const FAttributeValue& other);
    bool writeValue(FArchive* archive) const;
    bool readValue(FArchive* archive, uint16 storedKind);
    const char* textOf(const CmString* string) const;

    Value value{.integer = 0};
    uint16 flags = 0;
};

// An entry keyed by a text; keys compare byte-wise, a null key equal to the empty one.
class FStringIDAttribute : public FAttributeValue {
    CM_DECLARE_CLASS(FStringIDAttribute, FAttributeValue)

public:
    FStringIDAttribute() = default;
    explicit FStringIDAttribute(const char* key, int32 marks = 0) : FAttributeValue(marks), key(key) {}

    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;

    const char* getKey() const { return key.text(); }
    // Mode 1 (byte-wise) unless told otherwise.
    int32 compareKey(const char* other, int32 mode = 1) const { return key.compare(other, mode); }

protected:
    bool readKey(FArchive* archive) override;
    bool writeKey(FArchive* archive) const override;

private:
    Orvanta::String key;
};

// An entry keyed by a 32-bit identifier, ordered as unsigned numbers.
class FIntIDAttribute : public FAttributeValue {
    CM_DECLARE_CLASS(FIntIDAttribute, FAttributeValue)

public:
    FIntIDAttribute() = default;
    explicit FIntIDAttribute(uint32 key, int32 marks = 0) : FAttributeValue(marks), key(key) {}

    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;

    uint32 getKey() const { return key; }
    int32 compareKey(uint32 other) const { return key > other ? 1 : (key < other ? -1 : 0); }

protected:
    bool readKey(FArchive* archive) override;
    bool writeKey(FArchive* archive) const override;

private:
    uint32 key = 0;
};
