// The binary attribute block: writing values and object definitions, reading
// them back into placeholders with every count checked, and tying references
// to their definitions.
#include "storage/fbinarchive.h"

#include "storage/farchive.h"
#include "storage/fmemorystream.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The fewest bytes an entry, a list item or an archived object can take.
constexpr int64 kMinEntrySize = 6;
constexpr int64 kMinObjectElementSize = 2;
constexpr int64 kMinArchivedObjectSize = 4;
constexpr int64 kReadStep = 64 * 1024;

// An instance for an object stored without an identity: its own address
// serves, as an object's address does when it is written.
FXmlInstance* newAnonymousInstance(FAttributes* attributes, const char* className) {
    void* memory = ::operator new(sizeof(FXmlInstance));
    return new (memory) FXmlInstance(int64(reinterpret_cast<uintptr_t>(memory)), attributes, className);
}

bool isSkippedObject(int32 result) {
    return result == FArchive::kResultNoObject || result == FArchive::kResultObjectSkipped;
}

}  // namespace

// Counts one level of nested blocks for as long as it lives.
class FBinArchive::Depth {
public:
    explicit Depth(int32& depth) : depth(depth) { ++depth; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
    ~Depth() { --depth; }
    bool tooDeep() const { return depth > kMaxDepth; }

private:
    int32& depth;
};

FBinArchive::FBinArchive(FStream* stream, bool forWriting, FArchive* objectArchive)
    : stream(stream), forWriting(forWriting), objectArchive(objectArchive) {}

// ---- writing -------------------------------------------------------------------------

bool FBinArchive::write(const FAttributes* attributes) {
    WrittenObjects written;
    return writeAttributes(attributes, written);
}

bool FBinArchive::writeAttributes(const FAttributes* attributes, WrittenObjects& written) {
    Depth level(depth);
    if (!stream || !attributes || level.tooDeep()) return false;
    const FAttributes::EntryList& entries = attributes->getEntries();
    const int32 count = entries.size();
    if (!stream->writeInt32(count)) return false;
    for (int32 i = 0; i < count; ++i) {
        const FStringIDAttribute* entry = entries.at(i);
        if (!entry || !writeEntry(*entry, written)) return false;
    }
    return true;
}

bool FBinArchive::writeEntry(const FStringIDAttribute& entry, WrittenObjects& written) {
    const uint16 kind = entry.kind();
    if (!stream->writeCString(entry.getKey()) || !stream->writeUInt16(kind)) return false;
    switch (kind) {
        case FAttributeValue::kInteger:
            return stream->writeInt64(entry.getInt());
        case FAttributeValue::kFloat:
            return stream->writeDouble(entry.getFloat());
        case FAttributeValue::kText: {
            const char* text = entry.getString();
            const size_t length = text ? std::strlen(text) : 0;
            if (length > size_t(std::numeric_limits<int32>::max())) return false;
            return stream->writeInt32(int32(length)) &&
                   (length == 0 || stream->writeRaw(text, int64(length)) == int64(length));
        }
        case FAttributeValue::kObject:
            return writeObjectValue(entry.getObject(), written);
        default:
            return true;
    }
}

bool FBinArchive::writeObjectValue(CmObject* object, WrittenObjects& written) {
    if (!object) return writeCode(kNoObject);
    if (object->isExactType(FAttributes::kClassName))
        return writeCode(kNestedBlock) && writeAttributes(static_cast<FAttributes*>(object), written);
    if (object->isTypeOf(FAttrList::kClassName)) return writeListValue(object, written);
    if (isBinaryValue(object)) {
        const std::span<const uint8> bytes = binaryBytes(object);
        if (bytes.size() > size_t(std::numeric_limits<int32>::max())) return false;
        const int64 size = int64(bytes.size());
        return writeCode(kBinary) && stream->writeInt32(int32(size)) &&
               (size == 0 || stream->writeRaw(bytes.data(), size) == size);
    }
    return writeObjectElement(object, kDefinition, kReference, written);
}

bool FBinArchive::writeCode(uint16 code) { return stream->writeUInt16(code); }

bool FBinArchive::writeObjectElement(CmObject* object, uint16 definitionCode, uint16 referenceCode,
                                     WrittenObjects& written) {
    object = standIn(object);
    if (!object) return false;
    if (isUnresolvedReference(object) || written.contains(object))
        return writeCode(referenceCode) && stream->writeUInt64(uint64(identityOf(object)));
    return writeCode(definitionCode) && writeObjectDefinition(object, written);
}

bool FBinArchive::writeListValue(CmObject* list, WrittenObjects& written) {
    auto* queue = static_cast<FAttrList*>(list);
    queue->rewind();
    const int32 count = queue->count();
    bool ok = true;
    if (list->isExactType(FObjectList::kClassName)) {
        ok = writeCode(kObjectList) && stream->writeInt32(count);
        for (int32 i = 0; ok && i < count; ++i)
            ok = writeObjectElement(static_cast<FObjectList*>(list)->at(i), kDefinition, kReference, written);
    } else if (list->isExactType(FSubList::kClassName)) {
        ok = writeCode(kSubList) && stream->writeInt32(count);
        for (int32 i = 0; ok && i < count; ++i) {
            FAttributes* element = static_cast<FSubList*>(list)->at(i);
            ok = element && writeAttributes(cmRetained(element).get(), written);
        }
    } else if (list->isExactType(FIntList::kClassName)) {
        ok = writeCode(kIntList) && stream->writeInt32(count);
        for (int32 i = 0; ok && i < count; ++i) ok = stream->writeInt64(static_cast<FIntList*>(list)->at(i));
    } else if (list->isExactType(FFloatList::kClassName)) {
        ok = writeCode(kFloatList) && stream->writeInt32(count);
        for (int32 i = 0; ok && i < count; ++i) ok = stream->writeDouble(static_cast<FFloatList*>(list)->at(i));
    } else if (list->isExactType(FStringList::kClassName)) {
        ok = writeCode(kStringList) && stream->writeInt32(count);
        for (int32 i = 0; ok && i < count; ++i) ok = stream->writeCString(static_cast<FStringList*>(list)->at(i));
    } else {
        ok = writeCode(kNoObject);
    }
    queue->rewind();
    return ok;
}

bool FBinArchive::writeObjectDefinition(CmObject* object, WrittenObjects& written) {
    if (!object) return false;
    // In the set before its attributes, so that a cycle back to it becomes a reference.
    written.insert(object);
    Definition definition;
    return prepareDefinition(object, definition) && stream->writeCString(definition.className) &&
           stream->writeUInt64(uint64(definition.identity)) && writeAttributes(definition.attributes, written);
}

// ---- reading -------------------------------------------------------------------------

bool FBinArchive::read(FAttributes* attributes) {
    ReadObjects readObjects;
    PendingReferences pending;
    return readAttributes(attributes, readObjects, pending) && resolveReferences(readObjects, pending);
}

bool FBinArchive::readAttributes(FAttributes* attributes, ReadObjects& readObjects, PendingReferences& pending) {
    if (!stream || !attributes) return false;
    if (depth == 0) {
        const int64 left = stream->bytesLeft();
        streamEnd = left < 0 ? -1 : stream->tell() + left;
    }
    Depth level(depth);
    if (level.tooDeep()) return false;
    int32 count = 0;
    if (!stream->readInt32(count)) return false;
    if (count < 1) return true;
    if (count > bytesLeft() / kMinEntrySize) return false;
    for (int32 i = 0; i < count; ++i) {
        if (!readEntry(attributes, readObjects, pending)) return false;
    }
    return true;
}

bool FBinArchive::readEntry(FAttributes* attributes, ReadObjects& readObjects, PendingReferences& pending) {
    std::string key;
    uint16 kind = 0;
    if (!readCountedText(key) || !stream->readUInt16(kind)) return false;
    switch (kind) {
        case FAttributeValue::kInteger: {
            int64 value = 0;
            return stream->readInt64(value) && attributes->setInt(key.c_str(), value);
        }
        case FAttributeValue::kFloat: {
            double value = 0;
            return stream->readDouble(value) && attributes->setFloat(key.c_str(), value);
        }
        case FAttributeValue::kText:
            return readText(attributes, key.c_str());
        case FAttributeValue::kObject:
            return readObjectValue(attributes, key.c_str(), readObjects, pending);
        default:
            return true;
    }
}

bool FBinArchive::readText(FAttributes* attributes, const char* key) {
    int32 length = 0;
    std::string text;
    // An empty text is kept: it is a value like any other.
    return readCount(length, 1) && readBytes(text, length) && attributes->setString(key, text.c_str());
}

bool FBinArchive::readObjectValue(FAttributes* attributes, const char* key, ReadObjects& readObjects,
                                  PendingReferences& pending) {
    uint16 code = kNoObject;
    if (!stream->readUInt16(code)) return false;
    switch (code) {
        case kBinary:
            return readBinary(attributes, key);
        case kFloatList:
            return readFloatList(attributes, key);
        case kIntList:
            return readIntList(attributes, key);
        case kSubList:
            return readSubList(attributes, key, readObjects, pending);
        case kNestedBlock:
            return readNestedBlock(attributes, key, readObjects, pending);
        case kStringList:
            return readStringList(attributes, key);
        case kDefinition:
        case kReference: {
            CmObject* value = code == kDefinition ? readObjectDefinition(readObjects, pending)
                                                  : readReferenceValue(pending);
            return value && attributes->setObject(key, value, true);
        }
        case kObjectList:
            return readObjectList(attributes, key, readObjects, pending);
        case kArchivedObjectList:
        case kArchivedObject:
            return readArchivedObjects(attributes, key, code == kArchivedObjectList);
        case kClassObjectList:
        case kClassObject:
            return readClassObjects(attributes, key, code == kClassObjectList, readObjects, pending);
        default:
            return true;
    }
}

bool FBinArchive::readBinary(FAttributes* attributes, const char* key) {
    int32 size = 0;
    if (!readCount(size, 1)) return false;
    CmOwned<FMemoryStream> bytes(new FMemoryStream);
    if (!bytes->copyFrom(*stream, uint32(size))) return false;
    bytes->rewind();
    return attributes->setObject(key, bytes.release(), true);
}

bool FBinArchive::readIntList(FAttributes* attributes, const char* key) {
    int32 count = 0;
    if (!readCount(count, sizeof(int64))) return false;
    for (int32 i = 0; i < count; ++i) {
        int64 value = 0;
        if (!stream->readInt64(value) || !attributes->queueInt(key, value)) return false;
    }
    return true;
}

bool FBinArchive::readFloatList(FAttributes* attributes, const char* key) {
    int32 count = 0;
    if (!readCount(count, sizeof(double))) return false;
    for (int32 i = 0; i < count; ++i) {
        double value = 0;
        if (!stream->readDouble(value) || !attributes->queueFloat(key, value)) return false;
    }
    return true;
}

bool FBinArchive::readStringList(FAttributes* attributes, const char* key) {
    int32 count = 0;
    if (!readCount(count, sizeof(int32))) return false;
    CmOwned<FStringList> list(new FStringList(true));
    for (int32 i = 0; i < count; ++i) {
        std::string text;
        bool missing = false;
        if (!readCountedText(text, &missing)) return false;
        if (!missing) list->add(text.c_str());
    }
    return attributes->setObject(key, list.release(), true);
}

bool FBinArchive::readSubList(FAttributes* attributes, const char* key, ReadObjects& readObjects,
                              PendingReferences& pending) {
    int32 count = 0;
    if (!readCount(count, sizeof(int32))) return false;
    CmOwned<FSubList> list(new FSubList);
    for (int32 i = 0; i < count; ++i) {
        CmOwned<FAttributes> element(new FAttributes);
        if (!readAttributes(element.get(), readObjects, pending) || !list->add(element.release())) return false;
    }
    return attributes->setObject(key, list.release(), true);
}

bool FBinArchive::readNestedBlock(FAttributes* attributes, const char* key, ReadObjects& readObjects,
                                  PendingReferences& pending) {
    // A block that fails leaves the stream somewhere inside it, so the whole read fails.
    CmOwned<FAttributes> nested(new FAttributes);
    return readAttributes(nested.get(), readObjects, pending) && attributes->setObject(key, nested.release(), true);
}

bool FBinArchive::readObjectList(FAttributes* attributes, const char* key, ReadObjects& readObjects,
                                 PendingReferences& pending) {
    int32 count = 0;
    if (!readCount(count, kMinObjectElementSize)) return false;
    CmOwned<FObjectList> list(new FObjectList(true));
    for (int32 i = 0; i < count; ++i) {
        uint16 code = kNoObject;
        if (!stream->readUInt16(code)) return false;
        if (code != kDefinition && code != kReference) continue;
        CmObject* element = code == kDefinition ? readObjectDefinition(readObjects, pending)
                                                : readReferenceValue(pending);
        if (!element || !list->add(element)) return false;
    }
    return attributes->setObject(key, list.release(), true);
}

CmObject* FBinArchive::readReferenceValue(PendingReferences& pending) {
    uint64 identity = 0;
    return stream->readUInt64(identity) ? newReference(pending, int64(identity)) : nullptr;
}

FXmlInstance* FBinArchive::readObjectDefinition(ReadObjects& readObjects, PendingReferences& pending) {
    std::string className;
    uint64 identity = 0;
    if (!readCountedText(className) || !isClassName(className.c_str()) || !stream->readUInt64(identity))
        return nullptr;
    PendingReferences::DefinitionScope definition(pending);
    CmOwned<FAttributes> stored(new FAttributes);
    if (!readAttributes(stored.get(), readObjects, pending)) return nullptr;
    auto* instance = new FXmlInstance(int64(identity), stored.release(), className.c_str());
    noteInstance(readObjects, pending, instance);
    return instance;
}

bool FBinArchive::readArchivedObjects(FAttributes* attributes, const char* key, bool asList) {
    if (!objectArchive) return false;
    int32 count = 1;
    if (asList && !readCount(count, kMinArchivedObjectSize)) return false;
    CmOwned<FObjectList> list(asList ? new FObjectList(true) : nullptr);
    // Every attempt counts as one of the stored objects, so a skipped object
    // cannot make the read loop on without end.
    for (int32 i = 0; i < count; ++i) {
        CmObject* object = objectArchive->readObject(nullptr, true);
        if (!object) {
            if (!skipObject() && asList) return false;
            continue;
        }
        if (!asList) return attributes->setObject(key, object, true);
        if (!list->add(object)) return false;
    }
    return !asList || attributes->setObject(key, list.release(), true);
}

bool FBinArchive::skipObject() {
    const int32 result = objectArchive->getResult();
    // A null record, or an object of a class the archive does not know, gives
    // no object and no failure.
    if (result == FArchive::kResultGood) return true;
    if (!isSkippedObject(result)) return false;
    // The archive skipped a broken object; what follows it can still be read.
    objectArchive->clearResult();
    return true;
}

bool FBinArchive::readClassObjects(FAttributes* attributes, const char* key, bool asList, ReadObjects& readObjects,
                                   PendingReferences& pending) {
    int32 count = 1;
    if (asList && !readCount(count, kMinEntrySize)) return false;
    CmOwned<FObjectList> list(asList ? new FObjectList(true) : nullptr);
    for (int32 i = 0; i < count; ++i) {
        FXmlInstance* instance = readClassObject(readObjects, pending);
        if (!instance) return false;
        if (!asList) return attributes->setObject(key, instance, true);
        if (!list->add(instance)) return false;
    }
    return !asList || attributes->setObject(key, list.release(), true);
}

FXmlInstance* FBinArchive::readClassObject(ReadObjects& readObjects, PendingReferences& pending) {
    // Kept as a placeholder like any definition: the object is made only when
    // somebody asks for it with the class they expect.
    std::string className;
    if (!readCountedText(className) || !isClassName(className.c_str())) return nullptr;
    CmOwned<FAttributes> stored(new FAttributes);
    if (!readAttributes(stored.get(), readObjects, pending)) return nullptr;
    return newAnonymousInstance(stored.release(), className.c_str());
}

// ---- counts and texts ----------------------------------------------------------------

int64 FBinArchive::bytesLeft() {
    if (streamEnd < 0) return std::numeric_limits<int64>::max();
    return std::max<int64>(streamEnd - stream->tell(), 0);
}

bool FBinArchive::readCount(int32& count, int64 itemSize) {
    return stream->readInt32(count) && count >= 0 && count <= bytesLeft() / itemSize;
}

bool FBinArchive::readCountedText(std::string& text, bool* missing) {
    int32 count = 0;
    if (!stream->readInt32(count)) return false;
    if (missing) *missing = count < 1;
    if (count < 1) {
        text.clear();
        return true;
    }
    if (count > bytesLeft() || !readBytes(text, count)) return false;
    text.resize(std::strlen(text.c_str()));
    return true;
}

bool FBinArchive::readBytes(std::string& bytes, int64 count) {
    bytes.clear();
    while (int64(bytes.size()) < count) {
        const int64 done = int64(bytes.size());
        const int64 step = std::min(count - done, kReadStep);
        bytes.resize(size_t(done + step));
        if (stream->readRaw(bytes.data() + done, step) != step) return false;
    }
    return true;
}
