// The media attribute interfaces shared by audio files, the media browser
// and the media database: a set of typed values under text keys, each with a
// flag word. Sets are made through the host classes by the interface's own
// identifier, and gathered in an Orvanta::IList. A set is used by one thread
// at a time, the one that holds it ([owner]).
#pragma once

#include "base/fvariantvalue.h"

namespace OvMedia {

// Flag bits stored with each entry.
namespace AttributeFlag {
constexpr int32 kFlag1 = 1;
constexpr int32 kFlag2 = 2;
constexpr int32 kTransient = 8;  // left out of whole-list copies unless asked
constexpr int32 kDeleted = 32;   // removed, kept so that readers see the removal
}  // namespace AttributeFlag

class IAttributes : public Orvanta::FUnknown {
public:
    // Also the identifier the host classes make a set under.
    static constexpr Orvanta::FUID iid{0x254502B4, 0xEBEB4C39, 0xA9CA4BE3, 0x8E37338E};

    // [owner] Whether a live entry holds the key.
    virtual bool has(const char* key) = 0;
    // [owner] kResultOk and a copy of the value when a live entry holds the key.
    virtual tresult get(const char* key, FVariantValue& value) = 0;
    // [owner] Stores a copy of value with flags; an empty value or a null
    // object removes the key.
    virtual tresult set(const char* key, const FVariantValue& value, int32 flags) = 0;
    // [owner] Marks the entry deleted (flag 32) and drops its value.
    virtual tresult remove(const char* key) = 0;
    // [owner] Entries, deleted ones included.
    virtual int32 count() = 0;
    // [owner] The key (copied into keyBuffer of keySize bytes, kResultFalse when
    // it does not fit), flags and value of the entry at index.
    virtual tresult getEntry(int32 index, char* keyBuffer, int32 keySize, int32& flags, FVariantValue& value) = 0;
    // [owner] kResultOk and the flag word when an entry, deleted or not, holds the key.
    virtual tresult getFlags(const char* key, int32& flags) = 0;

protected:
    ~IAttributes() = default;
};

}  // namespace OvMedia
