// PAttributes, the media attribute set: the attribute list of an audio file
// and of each REX slice, and the records of the media browser. Entries keep
// the order in which their keys were first stored; a removed entry stays as a
// deleted mark until the list is emptied. Lists are small (a few dozen keys),
// so lookups walk the entries.
#pragma once

#include "base/cmobject.h"
#include "media/attributes/iovmediaattributes.h"

#include <string>
#include <vector>

namespace OvMedia {

class PAttributes : public CmObject, public IAttributes {
    CM_DECLARE_CLASS_NO_RECORD(PAttributes, CmObject)

public:
    PAttributes() = default;
    // Copies every entry; object values are cloned.
    PAttributes(const PAttributes& other);
    PAttributes& operator=(const PAttributes&) = delete;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override { return CmObject::addRef(); }
    int32 release() override { return CmObject::release(); }

    bool has(const char* key) override;
    tresult get(const char* key, FVariantValue& value) override;
    tresult set(const char* key, const FVariantValue& value, int32 flags) override;
    tresult remove(const char* key) override;
    int32 count() override { return int32(entries.size()); }
    tresult getEntry(int32 index, char* keyBuffer, int32 keySize, int32& flags, FVariantValue& value) override;
    tresult getFlags(const char* key, int32& flags) override;

    // Typed forms of set and get.
    tresult setInt(const char* key, int64 value, int32 flags = 0);
    tresult setFloat(const char* key, double value, int32 flags = 0);
    tresult setString(const char* key, const char* text, int32 flags = 0);
    bool getInt(const char* key, int64& value);
    bool getFloat(const char* key, double& value);
    // The list's own text; null when the key holds none.
    const char* getString(const char* key);

    // [owner] Replaces the flag word of an existing entry.
    tresult setFlags(const char* key, int32 flags);
    // [owner] Copies one key from source, object values cloned; nothing when
    // source lacks it.
    void copyFrom(const char* key, IAttributes* source);
    // [owner] Copies every live entry of source, leaving out transient ones
    // (flag 8) unless asked.
    void copyAllFrom(const PAttributes& source, bool withTransient);
    // [owner] Empties the list, deleted marks included.
    void removeAll() { entries.clear(); }

    // Object values are cloned when they are CmObjects that can be copied,
    // otherwise shared with a further reference.
    static void cloneValue(const FVariantValue& from, FVariantValue& to);

private:
    struct Entry {
        std::string key;
        int32 flags = 0;
        FVariantValue value;
    };
    Entry* find(const char* key);
    Entry* findLive(const char* key);

    std::vector<Entry> entries;
};

}  // namespace OvMedia
