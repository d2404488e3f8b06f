// String tables map 32-bit identifiers to texts and back, so that menus,
// option lists and condition editors can keep the identifier of a choice and
// show its text. FStringTable holds the lookups, built on three operations its
// subclasses supply; CmStringTable keeps its own entries, FTranslatedStringTable
// shows a static list in the user's language.
//
// Lookups scan in index order and the first match wins; identifiers need not
// be unique. Texts compare exactly, case included. Tables are used on the
// main thread.
#pragma once

#include "base/orvantastring.h"

#include <span>

namespace Orvanta {
class IStringList;
}

class FStringTable {
public:
    FStringTable() = default;
    FStringTable(const FStringTable&) = delete;
    FStringTable& operator=(const FStringTable&) = delete;
    virtual ~FStringTable() = default;

    // The text of the first entry with id; null when none.
    virtual const char* getString(int32 id) const;
    // Copies that text into out; false, out unchanged, when there is none.
    virtual bool getString(int32 id, Orvanta::String& out) const;
    // The identifier of the first entry whose text equals text; false when none.
    virtual bool findId(const char* text, int32& id) const;
    // The same lookup; -1 when none.
    virtual int32 getId(const char* text) const;

    virtual int32 count() const = 0;
    // Both for an index in 0 to count - 1; outside it, null and -1.
    virtual const char* stringAt(int32 index) const = 0;
    virtual int32 idAt(int32 index) const = 0;

    // Replaces the list's entries by the text of every entry, in index order.
    void fillList(Orvanta::IStringList& list) const;
    // Replaces the list's entries by the texts of ids, in their order; ids the
    // table does not hold are skipped.
    void fillListWithIds(Orvanta::IStringList& list, std::span<const int32> ids) const;

private:
    int32 indexOfId(int32 id) const;
};
