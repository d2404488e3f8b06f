// FMessage: identifier, typed values with the conversions of attribute
// entries, and the stored form.
#include "base/fmessage.h"

#include "storage/farchive.h"
#include "storage/fstream.h"
#include "storage/hostclasses.h"

CM_DEFINE_CLASS(FMessage)

namespace {

void registerHostClass() {
    FHostClasses::registerClass(Orvanta::IMessage::iid.toTUID(), []() -> Orvanta::FUnknown* {
        return static_cast<Orvanta::IMessage*>(new FMessage);
    });
}

FDeferredRegistrar gHostClass(&registerHostClass);

int64 integerOf(const FAttributeValue& entry) {
    return entry.kind() == FAttributeValue::kFloat ? FAttributeValue::truncated(entry.getFloat()) : entry.getInt();
}

double realOf(const FAttributeValue& entry) {
    return entry.kind() == FAttributeValue::kInteger ? double(entry.getInt()) : entry.getFloat();
}

bool isUnknownClass(int32 result) {
    return result == FArchive::kResultNoObject || result == FArchive::kResultObjectSkipped;
}

}  // namespace

tresult FMessage::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IMessage::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IMessage*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

tresult FMessage::setMessageId(const char* text) {
    id = text;
    return kResultOk;
}

tresult FMessage::setInt(const char* key, int64 value) {
    putInt(key, value);
    return kResultOk;
}

tresult FMessage::getInt(const char* key, int64* value) {
    const FStringIDAttribute* entry = list.find(key);
    if (value) *value = entry ? integerOf(*entry) : 0;
    return entry ? kResultOk : kResultFalse;
}

tresult FMessage::setFloat(const char* key, double value) {
    putFloat(key, value);
    return kResultOk;
}

tresult FMessage::getFloat(const char* key, double* value) {
    const FStringIDAttribute* entry = list.find(key);
    if (value) *value = entry ? realOf(*entry) : 0.0;
    return entry ? kResultOk : kResultFalse;
}

tresult FMessage::setString(const char* key, const char* text) {
    putString(key, text);
    return kResultOk;
}

tresult FMessage::setObject(const char* key, Orvanta::FUnknown* object) {
    list.setInterface(key, object, List::kRetain);
    return kResultOk;
}

Orvanta::FUnknown* FMessage::getObject(const char* key) {
    const FStringIDAttribute* entry = list.find(key);
    if (!entry) return nullptr;
    if (Orvanta::FUnknown* object = entry->getInterface()) return object;
    return entry->getObject();
}

int64 FMessage::intValue(const char* key) const {
    const FStringIDAttribute* entry = list.find(key);
    return entry ? integerOf(*entry) : 0;
}

double FMessage::floatValue(const char* key) const {
    const FStringIDAttribute* entry = list.find(key);
    return entry ? realOf(*entry) : 0.0;
}

const char* FMessage::stringValue(const char* key) const {
    const FStringIDAttribute* entry = list.find(key);
    return entry ? entry->getString() : nullptr;
}

void* FMessage::pointerValue(const char* key) const {
    const FStringIDAttribute* entry = list.find(key);
    return entry ? entry->getPointer() : nullptr;
}

// ---- stored form -------------------------------------------------------------------

bool FMessage::isStored(const FStringIDAttribute& entry) {
    return !entry.hasMark(FAttributeValue::kNotExported) && entry.kind() != FAttributeValue::kPointer;
}

int32 FMessage::storedCount() const {
    int32 count = 0;
    for (int32 i = 0; i < list.size(); ++i)
        if (isStored(*list.at(i))) ++count;
    return count;
}

bool FMessage::write(FArchive* archive) const {
    if (!archive || !id.write(*archive) || !archive->getStream()->writeInt32(storedCount())) return false;
    for (int32 i = 0; i < list.size(); ++i) {
        const FStringIDAttribute* entry = list.at(i);
        if (isStored(*entry) && !entry->write(archive)) return false;
    }
    return true;
}

bool FMessage::read(FArchive* archive) {
    int32 count = 0;
    if (!archive || !id.read(*archive) || !archive->getStream()->readInt32(count)) return false;
    if (count > 0) {
        list.ensureContainer();
        list.removeAll();
    }
    for (int32 i = 0; i < count; ++i) {
        auto* entry = new FStringIDAttribute;
        if (entry->read(archive)) {
            list.addEntry(entry);
            continue;
        }
        entry->release();
        if (!isUnknownClass(archive->getResult())) return false;
        // An entry of an unknown class is skipped; its failure is taken back.
        archive->clearResult();
    }
    return true;
}
