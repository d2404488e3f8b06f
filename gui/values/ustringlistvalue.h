// UStringListValue, a list of texts with one selected entry (option menus,
// pop-ups): its integer value is the selected index, its range follows the
// list (0..count-1, or -1..-1 when empty). URecentStringListValue keeps the
// newest text first, each text once, and at most a limit of them.
#pragma once

#include "services/istringlist.h"
#include "values/uintvalue.h"

#include <vector>

class CmContainer;

class UStringListValue : public UIntDefValue, public Orvanta::IStringList {
    CM_DECLARE_CLASS(UStringListValue, UIntDefValue)

public:
    // Appends the texts of a null-terminated array (may be null); then kind 3.
    explicit UStringListValue(const char* const* texts = nullptr);
    UStringListValue(const UStringListValue& other) = default;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    void appendString(const char* text) override;
    // Before the first entry that compares greater.
    void insertSorted(const char* text);
    void addStrings(const char* const* texts) override;
    bool setStringAt(int32 index, const char* text) override;
    // The selection stays on its entry.
    void prependString(const char* text);
    // The selection keeps its index; false for an invalid position.
    bool insertStringAt(int32 index, const char* text);
    void removeAll();
    bool removeStringAt(int32 index);
    int32 getStringCount() const override { return int32(entries.size()); }
    // Null when the index is out of range.
    const char* getStringAt(int32 index) const;
    bool getStringAt(int32 index, char* buffer, int32 bufferSize) const override;
    bool clearList() override;
    bool removeEntry(int32 index) override { return removeStringAt(index); }
    bool hasEntry(const char* text) const override { return containsString(text); }
    int32 indexOfString(const char* text) const;
    bool containsString(const char* text) const { return indexOfString(text) >= 0; }
    // Adds a string object for every entry.
    void copyStrings(CmContainer* container) const;
    // Like setFromString, but nothing when the entry is selected already.
    void selectString(const char* text);

    // The selected entry's text.
    void getString(Orvanta::String& out) const override;
    // Selects the first equal entry and tells the target; no match, nothing.
    void setFromString(const char* text) override;
    // The binary form: the count, then each text; read entries are appended.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // The value's attributes and a copy of the entries under "Strings".
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

protected:
    void insertEntry(size_t position, const char* text);
    void followCount();

private:
    std::vector<Orvanta::String> entries;
};

class URecentStringListValue : public UStringListValue {
    CM_DECLARE_CLASS(URecentStringListValue, UStringListValue)

public:
    explicit URecentStringListValue(int32 limit = 5) : limit(limit) {}
    URecentStringListValue(const URecentStringListValue& other) = default;

    // The text goes first; an equal entry and any beyond the limit go.
    void appendString(const char* text) override;
    void setLimit(int32 newLimit);
    int32 getLimit() const { return limit; }
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

private:
    int32 limit;
};
