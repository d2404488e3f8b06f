// GKeyCommand, the assignment of one key combination to one command, found
// by the packed form of its normalised key; and GKeyCommandTable, the
// command manager's table of assignments, kept in command order (category,
// then name) with a command's entries in the order they were added. A key
// belongs to at most one entry. Main thread only.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"
#include "controls/ukeycode.h"

#include <vector>

class GKeyCommand : public CmObject {
    CM_DECLARE_CLASS(GKeyCommand, CmObject)

public:
    // Stored texts are refused beyond this many bytes.
    static constexpr int32 kMaxTextBytes = 1024;
    // A stored record takes at least this many bytes: two counts and the key.
    static constexpr int64 kMinRecordBytes = 11;

    GKeyCommand() = default;
    GKeyCommand(const char* category, const char* name, const UKeyCode& key);

    // Same category and name; the key is not compared.
    bool isEqual(const CmObject* other) const override;
    // Category, then name.
    int32 compare(const CmObject* other) const override;
    // Category, name (counted texts), character, key code, modifiers.
    bool write(FArchive* archive) const override;
    // False as soon as a text or a byte cannot be read.
    bool read(FArchive* archive) override;

    const char* getCategory() const { return category.text(); }
    const char* getName() const { return name.text(); }
    const UKeyCode& getKey() const { return key; }
    uint32 getPackedKey() const { return packedKey; }
    bool isOf(const char* commandCategory, const char* commandName) const;

    // The packed form by which a key is found.
    static uint32 packed(const UKeyCode& key);

private:
    void setKey(const UKeyCode& newKey);

    UKeyCode key;
    uint32 packedKey = 0;
    Orvanta::String category;
    Orvanta::String name;
};

class GKeyCommandTable {
public:
    GKeyCommandTable() = default;
    GKeyCommandTable(const GKeyCommandTable&) = delete;
    GKeyCommandTable& operator=(const GKeyCommandTable&) = delete;
    ~GKeyCommandTable() { clear(); }

    int32 count() const { return int32(entries.size()); }
    GKeyCommand* at(int32 index) const { return entries[index]; }
    const std::vector<GKeyCommand*>& getEntries() const { return entries; }

    // The first entry in table order holding the key; null when none.
    GKeyCommand* findByKey(const UKeyCode& key) const { return findByPacked(GKeyCommand::packed(key)); }
    GKeyCommand* findByPacked(uint32 packedKey) const;
    // The command's entries, in table order.
    std::vector<GKeyCommand*> entriesOf(const char* category, const char* name) const;
    // Takes the caller's reference; behind the command's other entries.
    void insert(GKeyCommand* entry);
    // Removes and releases.
    void remove(GKeyCommand* entry);
    // True when the command had entries.
    bool removeEntriesOf(const char* category, const char* name);
    void clear();
    // Exchanges the contents with other.
    void swap(GKeyCommandTable& other) { entries.swap(other.entries); }

private:
    // [first, last) of the command's entries.
    std::pair<std::size_t, std::size_t> rangeOf(const char* category, const char* name) const;

    std::vector<GKeyCommand*> entries;  // owning
};
