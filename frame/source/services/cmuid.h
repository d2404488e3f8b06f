// CmUID puts a 16-byte identifier into the world of CmObjects, so that class
// and interface identifiers can be held in containers, attribute lists and
// archives, compared as objects and written as text.
//
// Stored form: the identifier as a text of 32 upper-case hexadecimal digits,
// bytes in order (a counted string in archives, the attribute "GUID" in
// attribute lists). Reading an archive is lenient: the first 32 characters
// are taken in pairs, a character that is no hexadecimal digit counts 0, and
// bytes beyond a shorter text keep their values.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"

class CmUID : public CmObject, public Orvanta::FUID {
    CM_DECLARE_CLASS(CmUID, CmObject)

public:
    static constexpr const char* kGuidKey = "GUID";

    CmUID() = default;
    // 16 raw bytes; all zero for null.
    explicit CmUID(const uint8* bytes) : FUID(bytes) {}
    explicit CmUID(const Orvanta::FUID& id) : FUID(id) {}
    CmUID(uint32 word1, uint32 word2, uint32 word3, uint32 word4) : FUID(word1, word2, word3, word4) {}
    CmUID(const CmUID& other) = default;

    // The 32 digits.
    Orvanta::String toString() const;

    // Only another CmUID with the same bytes is equal.
    bool isEqual(const CmObject* other) const override;
    // Both answer true: a broken stream shows in the archive's result.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    bool storeAttributes(FAttributes* attributes) const override;
    // Exactly 32 hexadecimal digits under "GUID"; false, unchanged, otherwise.
    bool restoreAttributes(FAttributes* attributes) override;
};
