#include "services/fdefaults.h"

#include "base/fattributes.h"

namespace {

constexpr const char* kGroupKey = "Group";
constexpr const char* kVersionKey = "Version";
constexpr const char* kValuesKey = "Values";

}  // namespace

bool FDefaults::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) && compare(other) == 0;
}

int32 FDefaults::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return -1;
    return name.compare(static_cast<const FDefaults*>(other)->name, 2);
}

bool FDefaults::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    // Stored files are written at once, so the list may point at the name.
    attributes->setString(kGroupKey, name, false);
    if (version != 0) attributes->setInt(kVersionKey, version);
    return attributes->storeAdditionalAttributes(values, kValuesKey);
}

bool FDefaults::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    attributes->getString(kGroupKey, name);
    attributes->getInt32(kVersionKey, version);
    attributes->restoreAdditionalAttributes(values, kValuesKey);
    return true;
}

bool FDefaults::getInt(const char* key, int32& out) const {
    const FStringIDAttribute* entry = values.find(key);
    if (entry) out = int32(entry->getInt());
    return entry != nullptr;
}

bool FDefaults::getInt64(const char* key, int64& out) const {
    const FStringIDAttribute* entry = values.find(key);
    if (entry) out = entry->getInt();
    return entry != nullptr;
}

bool FDefaults::getFloat(const char* key, double& out) const {
    const FStringIDAttribute* entry = values.find(key);
    if (entry) out = entry->getFloat();
    return entry != nullptr;
}

int32 FDefaults::intValue(const char* key) const {
    int32 value = 0;
    getInt(key, value);
    return value;
}

int64 FDefaults::int64Value(const char* key) const {
    int64 value = 0;
    getInt64(key, value);
    return value;
}

double FDefaults::floatValue(const char* key) const {
    double value = 0.0;
    getFloat(key, value);
    return value;
}

const char* FDefaults::getString(const char* key) const {
    const FStringIDAttribute* entry = values.find(key);
    return entry ? entry->getString() : nullptr;
}

Orvanta::FUnknown* FDefaults::getInterface(const char* key) const {
    const FStringIDAttribute* entry = values.find(key);
    return entry ? entry->getInterface() : nullptr;
}
