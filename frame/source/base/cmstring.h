// String objects: texts that live in containers, attribute lists and
// archives. CmString is a CmObject and an FString at once; CmStringWithId
// carries a number beside its text; CmTmpString wraps a caller's text without
// copying it, as a search key. splitString cuts a text into CmStrings, and
// Orvanta::StringResult receives a text from an interface call.
//
// Equality and ordering of string objects follow the mode-0 comparison, so the
// calling thread's case flag decides whether case matters. Hashing always folds
// case, so that strings that may compare equal land in the same bucket.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

class CmContainer;

class CmString : public CmObject, public FString {
    CM_DECLARE_CLASS(CmString, CmObject)

    // The first count bytes of text (negative: all); null gives no buffer.
    CmString(const char* text = nullptr, int32 count = -1) : FString(text, count) {}
    // count copies of c.
    CmString(int32 count, char c);
    CmString(const Orvanta::String& other, int32 count = -1) : FString(other.text(), count) {}
    explicit CmString(const Orvanta::StringSpan& span) : FString(span.start, span.count) {}

    using Orvanta::String::compare;
    using Orvanta::String::read;
    using Orvanta::String::write;

    // Other string objects by text (mode 0); any other object by identity.
    bool isEqual(const CmObject* other) const override;
    // Other string objects by text (mode 0); any other object by address.
    int32 compare(const CmObject* other) const override;
    // Each byte, case-folded, as h = (h * 64 + byte) modulo tableSize; 0 for an
    // empty text or table.
    uint32 hash(uint32 tableSize) const override;
    // The text in its binary form: an int32 count including the zero, then the bytes.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // The text under kTextKey. The list borrows it, so the attribute form is
    // valid while this string lives unchanged.
    bool storeAttributes(FAttributes* attributes) const override;
    // False when kTextKey is missing or holds no text.
    bool restoreAttributes(FAttributes* attributes) override;

    static constexpr const char* kTextKey = "s";

protected:
    const CmString* asString(const CmObject* other) const;
};

class CmStringWithId : public CmString {
    CM_DECLARE_CLASS_NO_RECORD(CmStringWithId, CmString)

    CmStringWithId(const char* text = nullptr, int32 id = 0) : CmString(text), id(id) {}

    // The owner's number for the text; neither compared nor stored.
    int32 id;
};

class CmTmpString : public CmString {
    CM_DECLARE_CLASS_NO_RECORD(CmTmpString, CmString)

    // Wraps text without copying it. The text must outlive this string, which
    // never frees it; it is a key for searches and must not be changed.
    explicit CmTmpString(const char* text);
    // A copy holds text of its own, which it frees.
    CmTmpString(const CmTmpString& other) : CmString(other), ownsText(true) {}
    CmTmpString& operator=(const CmTmpString&) = delete;
    ~CmTmpString() override;

private:
    bool ownsText = false;
};

// Adds the pieces of text between separators to container, as CmStrings that
// the container owns (its mode becomes 1), trimmed of white space when asked.
// Empty pieces are dropped; elements already held stay in front. Answers the
// container's size.
int32 splitString(const char* text, CmContainer* container, char separator, bool trimPieces);

namespace Orvanta {

// Receives a text from an interface operation; used by one thread at a time.
class IStringResult : public FUnknown {
public:
    static constexpr FUID iid{0x550798BC, 0x872049DB, 0x84920A15, 0x3B50B7A8};

    // [caller's thread] Replaces the text received so far.
    virtual void setText(const char* text) = 0;

protected:
    ~IStringResult() = default;
};

// Made with count 1, handed to an operation that reports through setText; the
// caller then takes the text out and releases the object.
class StringResult final : public IStringResult {
public:
    StringResult() = default;
    StringResult(const StringResult&) = delete;
    StringResult& operator=(const StringResult&) = delete;

    tresult queryInterface(const TUID id, void** obj) override;
    int32 addRef() override { return ++refCount; }
    int32 release() override;
    void setText(const char* text) override;

    String& getText() { return text; }

private:
    ~StringResult() = default;

    int32 refCount = 1;
    String text;
};

}  // namespace Orvanta
