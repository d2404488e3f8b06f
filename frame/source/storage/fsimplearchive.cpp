// FSimpleArchive: numbers run over classes and shared objects alike; the
// writer maps pointers to numbers in a B-tree dictionary, the reader keeps
// what each number names in an array.
#include "storage/fsimplearchive.h"

#include "base/classregistry.h"
#include "base/cmbtreedictionary.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cstdint>

CM_DEFINE_CLASS(FPointer)
CM_DEFINE_CLASS(FIndex)

namespace {

constexpr int32 kLoadedTableSize = 4096;
constexpr int32 kDictionaryOrder = 3;

}  // namespace

bool FPointer::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) && static_cast<const FPointer*>(other)->value == value;
}

int32 FPointer::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::compare(other);
    const auto mine = reinterpret_cast<uintptr_t>(value);
    const auto theirs = reinterpret_cast<uintptr_t>(static_cast<const FPointer*>(other)->value);
    return mine == theirs ? 0 : (theirs < mine ? 1 : -1);
}

FSimpleArchive::FSimpleArchive(FStream* stream, bool writing) : FArchive(stream, writing) {
    if (writing) {
        ids = std::make_unique<CmBTreeDictionary>(kDictionaryOrder);
        ids->setOwnership(CmContainer::kOwned);
        return;
    }
    loaded = std::make_unique<CmTArray<FLoaded>>(kLoadedTableSize, kLoadedTableSize);
    // Numbers start at 1.
    loaded->add(FLoaded{});
}

FSimpleArchive::~FSimpleArchive() {
    if (!loaded) return;
    for (int32 number = loaded->count() - 1; number > 0; --number) {
        if (CmObject* object = loaded->at(number).object) object->release();
    }
}

void FSimpleArchive::setAllowedClasses(std::vector<std::string> classNames) {
    allowedClasses = std::move(classNames);
}

bool FSimpleArchive::fail(int32 code) {
    if (result == kResultGood) result = code;
    return false;
}

bool FSimpleArchive::put(int32 value) { return stream->writeInt32(value) || fail(kResultStreamFailed); }

// ---- writing -------------------------------------------------------------------

int32 FSimpleArchive::lookUpNumber(const void* pointer) const {
    if (!ids) return 0;
    const FPointer probe(pointer);
    const auto* number = static_cast<const FIndex*>(ids->lookup(&probe));
    return number ? number->value : 0;
}

void FSimpleArchive::assignNumber(const void* pointer) {
    if (!ids) return;
    auto* key = new FPointer(pointer);
    auto* number = new FIndex(nextNumber);
    if (!ids->add(key, number)) {
        key->release();
        number->release();
        return;
    }
    ++nextNumber;
}

bool FSimpleArchive::writeClassHeader(const ClassRecord* record) {
    if (!record) return fail(kResultNoObject);
    if (const int32 number = lookUpNumber(record)) return put(int32(kClassReference | uint32(number)));
    if (!put(kClassDefinition) || !stream->writeCString(record->getName()) ||
        !stream->writeInt16(int16(record->getVersion())))
        return fail(kResultStreamFailed);
    assignNumber(record);
    return true;
}

bool FSimpleArchive::writeClass(const ClassRecord* record) {
    if (!writing || !stream || getResult() != kResultGood) return false;
    return writeClassHeader(record);
}

bool FSimpleArchive::writeObject(CmObject* object, bool shared) {
    if (!writing || !stream || getResult() != kResultGood) return false;
    if (!object) return put(kNil);
    if (const int32 number = shared ? lookUpNumber(object) : 0) return put(number);
    if (!writeClassHeader(object->getClassRecord())) return false;
    if (shared) assignNumber(object);
    if (!object->write(this)) return fail(kResultNoObject);
    return result == kResultGood;
}

// ---- reading -------------------------------------------------------------------

bool FSimpleArchive::readClassName(std::string& name) {
    int32 count = 0;
    if (!stream->readInt32(count) || count < 1 || count > kMaxClassNameSize) return false;
    name.resize(size_t(count));
    if (stream->readRaw(name.data(), count) != count) return false;
    // Up to the first zero; a name without one is refused.
    const size_t end = name.find('\0');
    if (end == std::string::npos) return false;
    name.resize(end);
    return true;
}

const ClassRecord* FSimpleArchive::readClassHeader(int32& tag, int16& classVersion) {
    classVersion = 0;
    tag = kNil;
    if (!stream || !loaded) return nullptr;
    if (!stream->readInt32(tag)) {
        fail(kResultNoObject);
        return nullptr;
    }
    if (tag >= 0) return nullptr;
    if (tag == kClassDefinition) {
        std::string name;
        if (!readClassName(name)) return nullptr;
        const ClassRecord* record = FClassRegistry::instance().findClass(name.c_str());
        stream->readInt16(classVersion);
        loaded->add(FLoaded{classVersion, record, nullptr});
        return record;
    }
    const int32 number = int32(uint32(tag) & ~kClassReference);
    if (number <= 0 || number >= loaded->count()) return nullptr;
    // A number that names an object (or nothing) is no class.
    const FLoaded& entry = loaded->at(number);
    if (entry.record) classVersion = entry.version;
    return entry.record;
}

const ClassRecord* FSimpleArchive::readClass() {
    int32 tag = kNil;
    int16 classVersion = 0;
    return writing ? nullptr : readClassHeader(tag, classVersion);
}

CmObject* FSimpleArchive::readObject(const char* typeName, bool shared) {
    if (writing || !stream || !loaded) return nullptr;
    if (readingDepth() >= kMaxNestingDepth) {
        fail(kResultNoObject);
        return nullptr;
    }
    int32 tag = kNil;
    int16 classVersion = 0;
    if (const ClassRecord* record = readClassHeader(tag, classVersion))
        return readNewObject(record, classVersion, typeName, shared);
    if (result != kResultGood || tag == kNil) return nullptr;
    return readReference(tag, typeName);
}

bool FSimpleArchive::isAllowed(const ClassRecord* record) const {
    if (!allowedClasses) return true;
    return std::any_of(allowedClasses->begin(), allowedClasses->end(),
                       [record](const std::string& name) { return record->hasName(name.c_str()); });
}

CmObject* FSimpleArchive::readNewObject(const ClassRecord* record, int16 classVersion, const char* typeName,
                                        bool shared) {
    // Outside data names the class: one that cannot be of the required type
    // is refused before anything is made.
    if (!isAllowed(record) || (typeName && !record->isKindOf(typeName))) {
        fail(kResultWrongClass);
        return nullptr;
    }
    CmObject* object = record->createInstance();
    // The number is taken even without an object, so that later ones stay aligned.
    const int32 number = shared ? loaded->count() : 0;
    if (shared && loaded->add(FLoaded{0, nullptr, object}) && object) object->addRef();
    if (!object || (typeName && !object->isTypeOf(typeName))) {
        dropLoadedObject(number);
        if (object) object->release();
        fail(object ? kResultWrongClass : kResultNoObject);
        return nullptr;
    }
    const int32 savedVersion = version;
    version = uint16(classVersion);
    bool good = false;
    {
        ReadingScope reading(*this, object);
        good = object->read(this);
    }
    version = savedVersion;
    if (good) return object;
    dropLoadedObject(number);
    object->release();
    fail(kResultObjectSkipped);
    return nullptr;
}

void FSimpleArchive::dropLoadedObject(int32 number) {
    if (number <= 0 || number >= loaded->count()) return;
    FLoaded& entry = loaded->at(number);
    if (entry.object) entry.object->release();
    entry.object = nullptr;
}

CmObject* FSimpleArchive::readReference(int32 tag, const char* typeName) {
    CmObject* object = tag > 0 && tag < loaded->count() ? loaded->at(tag).object : nullptr;
    if (!object || isBeingRead(object)) {
        fail(kResultNoObject);
        return nullptr;
    }
    if (typeName && !object->isTypeOf(typeName)) {
        fail(kResultWrongClass);
        return nullptr;
    }
    object->addRef();
    return object;
}
