// FNewArchive: writing numbers objects and classes by their stream position;
// reading enters them in position-ordered tables so that references resolve
// by binary search.
#include "storage/fnewarchive.h"

#include "base/classregistry.h"
#include "base/cmobject.h"
#include "storage/fstream.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int32 kObjectTableSize = 4096;
constexpr int32 kClassTableSize = 100;
constexpr int32 kIdBuckets = 1000;
constexpr int32 kSizeFieldBytes = 4;
constexpr int64 kNoLimit = INT64_MAX;

using Orvanta::FStreamer;

uint32 hashPointer(const CmTAssociation<const void*, long>& entry, int32 bucketCount) {
    if (bucketCount <= 0) return 0;
    return uint32((reinterpret_cast<uintptr_t>(entry.key) >> 4) % uintptr_t(bucketCount));
}

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using Text = std::unique_ptr<char, FreeText>;

}  // namespace

FNewArchive::FNewArchive(FStream* stream, bool writing) : FArchive(stream, writing) {
    start = stream ? std::max<int64>(stream->tell(), 0) : 0;
    limit = kNoLimit;
    if (writing) {
        ids = std::make_unique<IdDictionary>(kIdBuckets, hashPointer);
        return;
    }
    objects = std::make_unique<CmTOrderedArray<FLoadedCmObject>>(kObjectTableSize, kObjectTableSize);
    classes = std::make_unique<CmTOrderedArray<FLoadedFClass>>(kClassTableSize, kClassTableSize);
    // A reading archive's stream does not grow: its end bounds every size.
    const int64 left = stream ? stream->bytesLeft() : -1;
    if (left >= 0) limit = start + left;
}

FNewArchive::~FNewArchive() {
    if (!objects) return;
    for (int32 index = objects->count() - 1; index >= 0; --index) {
        const FLoadedCmObject& entry = objects->at(index);
        if (!entry.object) continue;
        for (int32 kept = 0; kept < entry.keptCount; ++kept) entry.object->release();
        entry.object->release();
    }
}

bool FNewArchive::fail(int32 code) {
    if (result == kResultGood) result = code;
    return false;
}

int32 FNewArchive::relativePosition() {
    const int64 position = stream->tell() - start;
    return position < 0 || position > INT32_MAX ? -1 : int32(position);
}

// ---- writing -------------------------------------------------------------------

int32 FNewArchive::getObjectId(const void* pointer) const {
    if (!ids) return -1;
    const auto& found = ids->find({pointer, 0});
    if (&found == ids->errorElement() || found.value < 0 || found.value > INT32_MAX) return -1;
    return int32(found.value);
}

void FNewArchive::setObjectId(const void* pointer, int32 id) {
    if (!ids || ids->contains({pointer, 0})) return;
    ids->add({pointer, id});
}

bool FNewArchive::writeObject(CmObject* object, bool shared) {
    if (!writing || !stream || getResult() != kResultGood) return false;
    if (!object) return stream->writeInt32(kNil) || fail(kResultStreamFailed);
    const int32 id = shared ? getObjectId(object) : -1;
    if (id >= 0) return stream->writeInt32(id) || fail(kResultStreamFailed);
    return writeClassHeader(object->getClassRecord()) && writeSizedData(object, shared);
}

bool FNewArchive::writeSizedData(const CmObject* object, bool shared) {
    const int64 sizeField = stream->tell();
    // A placeholder, patched once the data is written.
    if (sizeField < 0 || !stream->writeInt32(0)) return fail(kResultStreamFailed);
    // Entered before its data, so that the data can refer back to it.
    const int64 id = sizeField - start;
    if (shared && id > 0 && id <= INT32_MAX) setObjectId(object, int32(id));
    if (!object->write(this)) return fail(kResultNoObject);
    const int64 end = stream->tell();
    const int64 size = end - sizeField - kSizeFieldBytes;
    if (size < 0 || size > INT32_MAX) return fail(kResultNoObject);
    if (stream->seek(sizeField, FStreamer::kSeekSet) != sizeField || !stream->writeInt32(int32(size)) ||
        stream->seek(end, FStreamer::kSeekSet) != end)
        return fail(kResultStreamFailed);
    return result == kResultGood;
}

bool FNewArchive::writeClassHeader(const ClassRecord* record) {
    if (!record) return fail(kResultNoObject);
    const int32 known = getObjectId(record);
    if (known >= 0) return stream->writeInt32(int32(kClassReference | uint32(known))) || fail(kResultStreamFailed);
    // Ancestors not yet in the archive, nearest first; a present class implies
    // that all its ancestors are present too.
    for (const ClassRecord* parent = record->getParent(); parent && getObjectId(parent) < 0;
         parent = parent->getParent()) {
        if (!writeClassName(kClassDeclaration, parent)) return false;
    }
    return writeClassName(kClassDefinition, record);
}

bool FNewArchive::writeClassName(int32 tag, const ClassRecord* record) {
    const int32 position = relativePosition();
    if (!stream->writeInt32(tag) || !stream->writeCString(record->getName()) ||
        !stream->writeInt16(int16(record->getVersion())))
        return fail(kResultStreamFailed);
    if (position >= 0) setObjectId(record, position);
    return true;
}

bool FNewArchive::writeClass(const ClassRecord* record) {
    if (!writing || !stream || !record || getResult() != kResultGood) return false;
    return writeClassHeader(record) && (stream->writeInt32(0) || fail(kResultStreamFailed));
}

// ---- reading -------------------------------------------------------------------

bool FNewArchive::acceptSize(int32 size) {
    const int64 position = stream->tell();
    if (size < 0 || position < 0 || position + size > limit) return fail(kResultNoObject);
    return true;
}

void FNewArchive::enterClass(int32 position, const ClassRecord* record, int16 classVersion) {
    const FLoadedFClass entry{position, record, record ? classVersion : FLoadedFClass::kUnknownVersion};
    // A rescan may meet a class again.
    if (position >= 0 && !classes->contains(entry)) classes->add(entry);
}

const ClassRecord* FNewArchive::readClassHeader(int32& tag, int16& classVersion, int32& size) {
    classVersion = 0;
    tag = kNil;
    if (!stream || !classes) return nullptr;
    const int32 position = readDeclarations(tag);
    if (tag >= 0) return nullptr;
    if (tag == kClassDefinition) return readDefinition(position, tag, classVersion, size);
    if (!stream->readInt32(size) || !acceptSize(size)) {
        fail(kResultNoObject);
        return nullptr;
    }
    const ClassRecord* record = findReferencedClass(int32(uint32(tag) & ~kClassReference), position, classVersion);
    if (!record) skipObject(tag, size);
    return record;
}

int32 FNewArchive::readDeclarations(int32& tag) {
    int32 position = relativePosition();
    while (true) {
        if (!stream->readInt32(tag)) {
            tag = kNil;
            fail(kResultNoObject);
            return position;
        }
        if (tag != kClassDeclaration) return position;
        Text name(stream->readCString());
        if (!name) {
            tag = kNil;
            fail(kResultWrongClass);
            return position;
        }
        int16 declared = 0;
        stream->readInt16(declared);
        enterClass(position, FClassRegistry::instance().findClass(name.get()), declared);
        position = relativePosition();
    }
}

const ClassRecord* FNewArchive::readDefinition(int32 position, int32& tag, int16& classVersion, int32& size) {
    Text name(stream->readCString());
    if (!name || !stream->readInt16(classVersion) || !stream->readInt32(size) || !acceptSize(size)) {
        fail(kResultNoObject);
        return nullptr;
    }
    const ClassRecord* record = FClassRegistry::instance().findClass(name.get());
    enterClass(position, record, classVersion);
    if (!record) skipObject(tag, size);
    return record;
}

const ClassRecord* FNewArchive::findReferencedClass(int32 classPosition, int32 position, int16& classVersion) {
    // A class defined inside data that was skipped can only lie before this
    // record; each such place is read once, and never from within a rescan.
    if (!classes->contains(FLoadedFClass{classPosition}) && !rescanning && position >= 0 &&
        classPosition < position && rescanned.insert(classPosition).second)
        rescanClassRecords(classPosition);
    const int32 index = classes->indexOf(FLoadedFClass{classPosition});
    if (index < 0 || !classes->at(index).record) return nullptr;
    classVersion = classes->at(index).version;
    return classes->at(index).record;
}

void FNewArchive::skipObject(int32& tag, int32 size) {
    if (stream->seek(size, FStreamer::kSeekCurrent) < 0) fail(kResultNoObject);
    tag = kNil;
}

void FNewArchive::rescanClassRecords(int32 position) {
    const int64 back = stream->tell();
    const int32 savedResult = result;
    const int64 target = start + position;
    rescanning = true;
    if (stream->seek(target, FStreamer::kSeekSet) == target) {
        int32 tag = 0;
        int16 classVersion = 0;
        int32 size = 0;
        readClassHeader(tag, classVersion, size);
    }
    rescanning = false;
    // What lies there was written as data of another object: no error of it counts.
    result = savedResult;
    if (stream->seek(back, FStreamer::kSeekSet) != back) fail(kResultStreamFailed);
}

CmObject* FNewArchive::readObject(const char* typeName, bool shared) {
    if (writing || !stream || !objects) return nullptr;
    const int64 position = stream->tell();
    // Too deep, or a record beyond the end of the object being read.
    if (readingDepth() >= kMaxNestingDepth || position < 0 || position + kSizeFieldBytes > limit) {
        fail(kResultNoObject);
        return nullptr;
    }
    int32 tag = kNil;
    int16 classVersion = 0;
    int32 size = 0;
    if (const ClassRecord* record = readClassHeader(tag, classVersion, size))
        return readNewObject(record, classVersion, size, typeName, shared);
    if (result != kResultGood || tag == kNil) return nullptr;
    if (tag < 0) {
        fail(kResultNoObject);
        return nullptr;
    }
    return readReference(tag, typeName);
}

CmObject* FNewArchive::readNewObject(const ClassRecord* record, int16 classVersion, int32 size, const char* typeName,
                                     bool shared) {
    const int64 dataStart = stream->tell();
    const int64 dataEnd = dataStart + size;
    CmObject* object = record->createInstance();
    if (!object || (typeName && !object->isTypeOf(typeName))) {
        fail(object ? kResultWrongClass : kResultNoObject);
        if (object) object->release();
        // Left where the next record starts, for readers that go on.
        stream->seek(dataEnd, FStreamer::kSeekSet);
        return nullptr;
    }
    const bool entered = shared && enterObject(int32(dataStart - start - kSizeFieldBytes), object);
    const int32 savedVersion = version;
    const int64 savedLimit = limit;
    version = uint16(classVersion);
    limit = dataEnd;
    bool good = false;
    {
        ReadingScope reading(*this, object);
        good = object->read(this);
    }
    limit = savedLimit;
    version = savedVersion;
    // A reader may leave data it does not know unread, or read too far.
    if (stream->tell() != dataEnd) stream->seek(dataEnd, FStreamer::kSeekSet);
    if (good) return object;
    if (entered) markDead(object);
    object->release();
    fail(kResultObjectSkipped);
    return nullptr;
}

bool FNewArchive::enterObject(int32 position, CmObject* object) {
    if (position <= 0 || !objects->add(FLoadedCmObject{position, object, 0})) return false;
    object->addRef();
    return true;
}

void FNewArchive::markDead(CmObject* object) {
    for (int32 index = objects->count() - 1; index >= 0; --index) {
        FLoadedCmObject& entry = objects->at(index);
        if (entry.object != object) continue;
        for (int32 kept = 0; kept < entry.keptCount; ++kept) object->release();
        entry = FLoadedCmObject{entry.position, nullptr, 0};
        object->release();
        return;
    }
}

CmObject* FNewArchive::readReference(int32 tag, const char* typeName) {
    const int32 index = objects->indexOf(FLoadedCmObject{tag});
    CmObject* object = index >= 0 ? objects->at(index).object : nullptr;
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

const ClassRecord* FNewArchive::readClass() {
    if (writing) return nullptr;
    int32 tag = kNil;
    int16 classVersion = 0;
    int32 size = 0;
    const ClassRecord* record = readClassHeader(tag, classVersion, size);
    if (record) version = uint16(classVersion);
    return record;
}

int32 FNewArchive::getClassVersion(const char* className) const {
    if (!classes || !className) return 0;
    for (int32 index = 0; index < classes->count(); ++index) {
        const FLoadedFClass& entry = classes->at(index);
        if (entry.record && entry.record->hasName(className)) return uint16(entry.version);
    }
    return 0;
}

bool FNewArchive::keepObject(CmObject* object) {
    if (!objects || !object) return false;
    for (int32 index = objects->count() - 1; index >= 0; --index) {
        FLoadedCmObject& entry = objects->at(index);
        if (entry.object != object) continue;
        if (entry.keptCount == INT16_MAX) return false;
        ++entry.keptCount;
        return true;
    }
    return false;
}
