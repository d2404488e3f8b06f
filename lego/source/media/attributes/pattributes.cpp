// PAttributes: entries in first-stored order with their flag words.
#include "media/attributes/pattributes.h"

#include <cstring>

namespace OvMedia {

PAttributes::PAttributes(const PAttributes& other) : CmObject(other), IAttributes() {
    entries.reserve(other.entries.size());
    for (const Entry& entry : other.entries) {
        Entry copy{entry.key, entry.flags, {}};
        cloneValue(entry.value, copy.value);
        entries.push_back(std::move(copy));
    }
}

tresult PAttributes::queryInterface(const Orvanta::TUID id, void** obj) {
    if (IAttributes::iid.matches(id)) {
        addRef();
        *obj = static_cast<IAttributes*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

void PAttributes::cloneValue(const FVariantValue& from, FVariantValue& to) {
    if (from.kind() != FVariantValue::kObject || !from.object) {
        to = from;
        return;
    }
    CmObject* object = cmObjectCast(from.object, CmObject::kClassName);
    CmObject* copy = object ? object->clone() : nullptr;
    if (copy)
        to.setObject(copy, true);
    else
        to = from;
}

PAttributes::Entry* PAttributes::find(const char* key) {
    if (!key) return nullptr;
    for (Entry& entry : entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

PAttributes::Entry* PAttributes::findLive(const char* key) {
    Entry* entry = find(key);
    return entry && !(entry->flags & AttributeFlag::kDeleted) ? entry : nullptr;
}

bool PAttributes::has(const char* key) { return findLive(key) != nullptr; }

tresult PAttributes::get(const char* key, FVariantValue& value) {
    Entry* entry = findLive(key);
    if (!entry) return kResultFalse;
    value = entry->value;
    return kResultOk;
}

tresult PAttributes::set(const char* key, const FVariantValue& value, int32 flags) {
    if (!key) return kResultFalse;
    const bool empty = value.kind() == FVariantValue::kEmpty ||
                       (value.kind() == FVariantValue::kObject && !value.object) ||
                       (value.kind() == FVariantValue::kString && !value.string);
    if (empty) {
        remove(key);
        return kResultOk;
    }
    Entry* entry = find(key);
    if (!entry) entry = &entries.emplace_back(Entry{key, 0, {}});
    entry->value = value;
    entry->flags = flags & ~AttributeFlag::kDeleted;
    return kResultOk;
}

tresult PAttributes::remove(const char* key) {
    Entry* entry = findLive(key);
    if (!entry) return kResultFalse;
    entry->value.clear();
    entry->flags |= AttributeFlag::kDeleted;
    return kResultOk;
}

tresult PAttributes::getEntry(int32 index, char* keyBuffer, int32 keySize, int32& flags, FVariantValue& value) {
    if (index < 0 || index >= count()) return kResultFalse;
    const Entry& entry = entries[size_t(index)];
    if (keyBuffer) {
        if (keySize < 1 || entry.key.size() >= size_t(keySize)) return kResultFalse;
        std::memcpy(keyBuffer, entry.key.c_str(), entry.key.size() + 1);
    }
    flags = entry.flags;
    value = entry.value;
    return kResultOk;
}

tresult PAttributes::getFlags(const char* key, int32& flags) {
    Entry* entry = find(key);
    if (!entry) return kResultFalse;
    flags = entry->flags;
    return kResultOk;
}

tresult PAttributes::setFlags(const char* key, int32 flags) {
    Entry* entry = findLive(key);
    if (!entry) return kResultFalse;
    entry->flags = flags & ~AttributeFlag::kDeleted;
    return kResultOk;
}

tresult PAttributes::setInt(const char* key, int64 value, int32 flags) {
    FVariantValue v;
    v.setInt(value);
    return set(key, v, flags);
}

tresult PAttributes::setFloat(const char* key, double value, int32 flags) {
    FVariantValue v;
    v.setFloat(value);
    return set(key, v, flags);
}

tresult PAttributes::setString(const char* key, const char* text, int32 flags) {
    FVariantValue v;
    v.setString(text, false);
    return set(key, v, flags);
}

bool PAttributes::getInt(const char* key, int64& value) {
    Entry* entry = findLive(key);
    if (!entry || entry->value.kind() != FVariantValue::kInteger) return false;
    value = entry->value.intValue;
    return true;
}

bool PAttributes::getFloat(const char* key, double& value) {
    Entry* entry = findLive(key);
    if (!entry || entry->value.kind() != FVariantValue::kFloat) return false;
    value = entry->value.floatValue;
    return true;
}

const char* PAttributes::getString(const char* key) {
    Entry* entry = findLive(key);
    return entry && entry->value.kind() == FVariantValue::kString ? entry->value.string : nullptr;
}

void PAttributes::copyFrom(const char* key, IAttributes* source) {
    FVariantValue found;
    int32 flags = 0;
    if (!source || source->get(key, found) != kResultOk) return;
    source->getFlags(key, flags);
    FVariantValue copy;
    cloneValue(found, copy);
    set(key, copy, flags);
}

void PAttributes::copyAllFrom(const PAttributes& source, bool withTransient) {
    for (const Entry& entry : source.entries) {
        if (entry.flags & AttributeFlag::kDeleted) continue;
        if ((entry.flags & AttributeFlag::kTransient) && !withTransient) continue;
        FVariantValue copy;
        cloneValue(entry.value, copy);
        set(entry.key.c_str(), copy, entry.flags);
    }
}

}  // namespace OvMedia
