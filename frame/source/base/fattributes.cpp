// FAttributes: typed access with the conversions between kinds, objects and
// byte blocks, queues, the interface side, exported lists, self-contained
// copies, path lookups and the binary form (through FBinArchive).
#include "base/fattributes.h"

#include "base/cmbuffer.h"
#include "base/cmstring.h"
#include "base/fxmlobject.h"
#include "services/cmdelegatingunknown.h"
#include "storage/farchive.h"
#include "storage/fattributearchivebase.h"
#include "storage/fbinarchive.h"
#include "storage/fmemorystream.h"
#include "storage/hostclasses.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_map>

CM_DEFINE_CLASS(FAttributes)

namespace {

// Archives that name the old class make an FAttributes.
ClassRecord gOldClassName(FAttributes::classRecord, "Attributes");

void registerHostClass() {
    FHostClasses::registerClass(Orvanta::IAttributes::iid.toTUID(), []() -> Orvanta::FUnknown* {
        return static_cast<Orvanta::IAttributes*>(new FAttributes);
    });
}

FDeferredRegistrar gHostClass(&registerHostClass);

Orvanta::FUnknown* unknownOf(CmObject* object) { return object; }

// The object a value stands for, with a new reference, when it is of
// className (any class for null). A placeholder's stored class is checked
// before its object is made, so a stored name cannot make an unrelated class.
CmObject* objectOfClass(CmObject* value, const char* className) {
    if (value && value->isTypeOf(FXmlObject::kClassName))
        return FAttributeArchiveBase::objectOfClass(static_cast<FXmlObject*>(value), className);
    if (!value || (className && !value->isTypeOf(className))) return nullptr;
    value->incRef();
    return value;
}

}  // namespace

tresult FAttributes::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IAttributes::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IAttributes*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

bool FAttributes::storeAttributes(FAttributes* target) const {
    if (!target) return false;
    // Making the array is no visible change of this list.
    target->list.share(const_cast<EntryList&>(list));
    return true;
}

bool FAttributes::restoreAttributes(FAttributes* source) {
    if (!source) return false;
    list.share(source->list);
    return true;
}

bool FAttributes::write(FArchive* archive) const {
    return archive && FBinArchive(archive->getStream(), true).write(this);
}

bool FAttributes::read(FArchive* archive) {
    return archive && FBinArchive(archive->getStream(), false, archive).read(this);
}

// ---- values ------------------------------------------------------------------------

bool FAttributes::setInt(const char* key, int64 value) { return list.setInt(key, value); }

bool FAttributes::setFloat(const char* key, double value) { return list.setFloat(key, value); }

bool FAttributes::setString(const char* key, const char* text, bool copy) {
    return list.setString(key, text, !copy);
}

bool FAttributes::setString(const char* key, const Orvanta::String& text, bool copy) {
    return setString(key, text.text(), copy);
}

bool FAttributes::getInt(const char* key, int64& out) const {
    const FStringIDAttribute* entry = list.find(key);
    if (!entry) return false;
    switch (entry->kind()) {
        case FAttributeValue::kInteger:
            out = entry->getInt();
            return true;
        case FAttributeValue::kFloat:
            out = FAttributeValue::truncated(entry->getFloat());
            return true;
        case FAttributeValue::kText:
            if (entry->isBorrowedText() && !entry->getString()) return false;
            out = entry->getInt();
            return true;
        default:
            return false;
    }
}

int64 FAttributes::intValue(const char* key) const {
    int64 value = 0;
    return getInt(key, value) ? value : 0;
}

bool FAttributes::getBool(const char* key, bool& out) const {
    int64 value = 0;
    if (!getInt(key, value)) return false;
    out = value > 0;
    return true;
}

bool FAttributes::getFloat(const char* key, double& out) const {
    const FStringIDAttribute* entry = list.find(key);
    if (!entry) return false;
    switch (entry->kind()) {
        case FAttributeValue::kFloat:
            out = entry->getFloat();
            return true;
        case FAttributeValue::kInteger:
            out = double(entry->getInt());
            return true;
        case FAttributeValue::kText: {
            const char* text = entry->getString();
            return text && std::sscanf(text, "%lf", &out) == 1;
        }
        default:
            return false;
    }
}

bool FAttributes::getFloat(const char* key, float& out) const {
    double value = 0.0;
    if (!getFloat(key, value)) return false;
    out = float(value);
    return true;
}

double FAttributes::floatValue(const char* key) const {
    double value = 0.0;
    return getFloat(key, value) ? value : 0.0;
}

const char* FAttributes::getString(const char* key) const {
    const FStringIDAttribute* entry = list.find(key);
    if (!entry) return nullptr;
    const bool textual = entry->kind() == FAttributeValue::kText || entry->getString();
    const char* text = entry->getString();
    return text ? text : (textual ? "" : nullptr);
}

bool FAttributes::getString(const char* key, Orvanta::String& out) const {
    const char* text = getString(key);
    if (!text) return false;
    out = text;
    return true;
}

// ---- objects -----------------------------------------------------------------------

CmObject* FAttributes::resolved(CmObject* object) {
    if (object && object->isTypeOf(FXmlObject::kClassName)) return static_cast<FXmlObject*>(object)->getObject();
    return object;
}

CmObject* FAttributes::objectOf(const char* key, const char* className) const {
    return list.getObject(key, className);
}

bool FAttributes::setObject(const char* key, CmObject* object, bool owned) {
    return list.setObject(key, object, owned ? EntryList::kTakeOver : EntryList::kPointedAt);
}

bool FAttributes::setObjectIfAny(const char* key, CmObject* object, bool owned) {
    return !object || setObject(key, object, owned);
}

CmObject* FAttributes::getObject(const char* key, const char* className) const {
    return objectOfClass(objectOf(key, nullptr), className);
}

FAttributes* FAttributes::getAttributes(const char* key) const {
    return static_cast<FAttributes*>(objectOf(key, kClassName));
}

FAttributes* FAttributes::getPlaceholderAttributes(const char* key) const {
    auto* placeholder = static_cast<FXmlObject*>(objectOf(key, FXmlObject::kClassName));
    return placeholder ? placeholder->getAttributes() : nullptr;
}

bool FAttributes::storeObjectAttributes(const char* key, const CmObject* object) {
    if (!object) return false;
    auto* stored = new FAttributes;
    if (!object->storeAttributes(stored)) {
        stored->release();
        return false;
    }
    return setObject(key, stored, true);
}

bool FAttributes::restoreObjectAttributes(const char* key, CmObject* object) const {
    FAttributes* stored = getAttributes(key);
    return stored && object && object->restoreAttributes(stored);
}

// ---- byte blocks -------------------------------------------------------------------

bool FAttributes::setBinary(const char* key, const void* data, uint32 size, bool copy) {
    CmObject* block = copy ? static_cast<CmObject*>(new CmBuffer(data, size)) : new FAttrBuffer(data, size);
    return setObject(key, block, true);
}

namespace {

struct ByteBlock {
    const void* data = nullptr;
    uint32 size = 0;
};

ByteBlock blockOf(const CmObject* object) {
    if (!object) return {};
    if (object->isTypeOf(FMemoryStream::kClassName)) {
        const auto* stream = static_cast<const FMemoryStream*>(object);
        return {stream->getData(), uint32(std::min<int64>(stream->getSize(), std::numeric_limits<uint32>::max()))};
    }
    if (object->isTypeOf(CmBuffer::kClassName)) {
        const Orvanta::Buffer& buffer = static_cast<const CmBuffer*>(object)->getBuffer();
        return {buffer.getData(), buffer.getSize()};
    }
    if (object->isTypeOf(FAttrBuffer::kClassName)) {
        const auto* buffer = static_cast<const FAttrBuffer*>(object);
        return {buffer->getData(), buffer->getSize()};
    }
    return {};
}

}  // namespace

const void* FAttributes::binaryData(const char* key) const { return blockOf(objectOf(key, nullptr)).data; }

uint32 FAttributes::binarySize(const char* key) const { return blockOf(objectOf(key, nullptr)).size; }

bool FAttributes::copyBinary(const char* key, void* buffer, uint32 size) const {
    const ByteBlock block = blockOf(objectOf(key, nullptr));
    if (!block.data || block.size < size || (size > 0 && !buffer)) return false;
    if (size > 0) std::memcpy(buffer, block.data, size);
    return true;
}

// ---- queues ------------------------------------------------------------------------

template <class List, class... Arguments>
List* FAttributes::queueList(const char* key, Arguments... arguments) {
    if (List* existing = existingQueue<List>(key)) return existing;
    auto* made = new List(arguments...);
    setObject(key, made, true);
    return made;
}

bool FAttributes::queueInt(const char* key, int64 value) {
    queueList<FIntList>(key)->add(value);
    return true;
}

bool FAttributes::queueFloat(const char* key, double value) {
    queueList<FFloatList>(key)->add(value);
    return true;
}

bool FAttributes::queueString(const char* key, const char* text, bool copy) {
    if (!text) return false;
    const FStringList* existing = existingQueue<FStringList>(key);
    if (existing && existing->getOwnsTexts() != copy) return false;
    queueList<FStringList>(key, copy)->add(text);
    return true;
}

bool FAttributes::queueObject(const char* key, CmObject* object, bool owned) {
    const FObjectList* existing = existingQueue<FObjectList>(key);
    if (existing && existing->isOwning() != owned) return false;
    if (!object) return true;
    if (!queueList<FObjectList>(key, owned)->add(object) && owned) object->release();
    return true;
}

bool FAttributes::queueAttributes(const char* key, FAttributes* attributes) {
    if (attributes && !queueList<FSubList>(key)->add(attributes)) attributes->release();
    return true;
}

bool FAttributes::queueObjectAttributes(const char* key, const CmObject* object, bool selfContained) {
    if (!object) return false;
    auto* stored = new FAttributes;
    if (!object->storeAttributes(stored)) {
        stored->release();
        return false;
    }
    if (selfContained) stored->copyBorrowedData();
    return queueAttributes(key, stored);
}

namespace {

// The next item of a value queue; false at its end.
template <class List, typename T>
bool nextItem(List* queue, T& out) {
    const int32 index = queue ? queue->takeNextIndex() : -1;
    if (index < 0) return false;
    out = queue->at(index);
    return true;
}

}  // namespace

bool FAttributes::unqueueInt(const char* key, int64& out) { return nextItem(existingQueue<FIntList>(key), out); }

bool FAttributes::unqueueInt32(const char* key, int32& out) {
    int64 value = 0;
    if (!unqueueInt(key, value)) return false;
    out = static_cast<int32>(value);
    return true;
}

bool FAttributes::unqueueInt16(const char* key, int16& out) {
    int64 value = 0;
    if (!unqueueInt(key, value)) return false;
    out = static_cast<int16>(value);
    return true;
}

bool FAttributes::unqueueFloat(const char* key, double& out) {
    return nextItem(existingQueue<FFloatList>(key), out);
}

bool FAttributes::unqueueString(const char* key, Orvanta::String& out) {
    const char* text = nullptr;
    if (!nextItem(existingQueue<FStringList>(key), text)) return false;
    out = text ? text : "";
    return true;
}

CmObject* FAttributes::unqueueObject(const char* key, const char* className) {
    CmObject* item = nullptr;
    if (!nextItem(existingQueue<FObjectList>(key), item)) return nullptr;
    return objectOfClass(item, className);
}

FAttributes* FAttributes::unqueueAttributes(const char* key) {
    FAttributes* item = nullptr;
    if (!nextItem(existingQueue<FSubList>(key), item) || !item) return nullptr;
    item->incRef();
    return item;
}

bool FAttributes::unqueueObjectAttributes(const char* key, CmObject* object) {
    if (!object) return false;
    FAttributes* item = unqueueAttributes(key);
    if (!item) return false;
    const bool restored = object->restoreAttributes(item);
    item->release();
    return restored;
}

int32 FAttributes::queueItemCount(const char* key) const {
    const auto* queue = existingQueue<FAttrList>(key);
    return queue ? queue->count() : 0;
}

bool FAttributes::rewindQueue(const char* key) {
    auto* queue = existingQueue<FAttrList>(key);
    if (queue) queue->rewind();
    return queue != nullptr;
}

void FAttributes::rewind() {
    for (int32 i = 0; i < list.size(); ++i) {
        CmObject* object = list.at(i)->objectBehind();
        if (!object) continue;
        if (object->isTypeOf(kClassName)) {
            static_cast<FAttributes*>(object)->rewind();
        } else if (object->isTypeOf(FSubList::kClassName)) {
            auto* subList = static_cast<FSubList*>(object);
            subList->rewind();
            for (int32 j = 0; j < subList->count(); ++j) subList->at(j)->rewind();
        } else if (object->isTypeOf(FAttrList::kClassName)) {
            static_cast<FAttrList*>(object)->rewind();
        }
    }
}

// ---- Orvanta::IAttributes ------------------------------------------------------------

tresult FAttributes::set(const char* key, FVariantValue& value) {
    switch (value.kind()) {
        case FVariantValue::kFloat:
            setFloat(key, value.floatValue);
            return kResultOk;
        case FVariantValue::kInteger:
            setInt(key, value.intValue);
            return kResultOk;
        case FVariantValue::kString:
            setString(key, value.string, true);
            return kResultOk;
        case FVariantValue::kObject:
            break;
        default:
            return kResultFalse;
    }
    if (!value.object) return kResultFalse;
    if (CmObject* object = cmObjectCast(value.object, CmObject::kClassName)) {
        setObject(key, object, value.isOwner());
        value.dropOwnership();
        return kResultOk;
    }
    // The holder keeps exactly one reference: the caller's when the value owned one.
    if (value.isOwner())
        value.dropOwnership();
    else
        value.object->addRef();
    setObject(key, new CmDelegatingUnknown(value.object), true);
    return kResultOk;
}

tresult FAttributes::get(const char* key, FVariantValue& out) {
    const FStringIDAttribute* entry = list.find(key);
    if (!entry) return kResultFalse;
    switch (entry->kind()) {
        case FAttributeValue::kInteger:
            out.setInt(entry->getInt());
            return kResultOk;
        case FAttributeValue::kFloat:
            out.setFloat(entry->getFloat());
            return kResultOk;
        case FAttributeValue::kText:
            out.setString(entry->getString(), false);
            return kResultOk;
        default:
            break;
    }
    CmObject* object = resolved(entry->objectBehind());
    if (!object) return kResultFalse;
    out.setObject(unknownOf(object), false);
    return kResultOk;
}

tresult FAttributes::queue(const char* key, FVariantValue& value) {
    switch (value.kind()) {
        case FVariantValue::kFloat:
            queueFloat(key, value.floatValue);
            return kResultOk;
        case FVariantValue::kInteger:
            queueInt(key, value.intValue);
            return kResultOk;
        case FVariantValue::kString:
            return queueString(key, value.string, true) ? kResultOk : kResultFalse;
        case FVariantValue::kObject:
            return queueObjectValue(key, value);
        default:
            return kResultFalse;
    }
}

tresult FAttributes::queueObjectValue(const char* key, FVariantValue& value) {
    CmObject* object = value.object ? cmObjectCast(value.object, CmObject::kClassName) : nullptr;
    if (!object) return kResultFalse;
    const bool owned = value.isOwner();
    bool appended = false;
    if (object->isTypeOf(kClassName)) {
        // A sub-list owns its items.
        if (!owned) object->incRef();
        appended = queueAttributes(key, static_cast<FAttributes*>(object));
    } else {
        appended = queueObject(key, object, owned);
    }
    // The caller keeps its reference when nothing took it over.
    if (appended) value.dropOwnership();
    return appended ? kResultOk : kResultFalse;
}

tresult FAttributes::unqueue(const char* key, FVariantValue& out) {
    CmObject* queue = objectOf(key, nullptr);
    if (!queue) return kResultFalse;
    if (queue->isTypeOf(FIntList::kClassName)) {
        int64 value = 0;
        if (!nextItem(static_cast<FIntList*>(queue), value)) return kResultFalse;
        out.setInt(value);
        return kResultOk;
    }
    if (queue->isTypeOf(FFloatList::kClassName)) {
        double value = 0.0;
        if (!nextItem(static_cast<FFloatList*>(queue), value)) return kResultFalse;
        out.setFloat(value);
        return kResultOk;
    }
    if (queue->isTypeOf(FSubList::kClassName)) {
        FAttributes* item = unqueueAttributes(key);
        if (!item) return kResultFalse;
        out.setObject(unknownOf(item), true);
        return kResultOk;
    }
    if (queue->isTypeOf(FStringList::kClassName)) {
        const char* text = nullptr;
        if (!nextItem(static_cast<FStringList*>(queue), text) || !text) return kResultFalse;
        out.setString(text, false);
        return kResultOk;
    }
    return unqueueFromObjectList(key, out);
}

tresult FAttributes::unqueueFromObjectList(const char* key, FVariantValue& out) {
    CmObject* object = unqueueObject(key, CmObject::kClassName);
    if (!object) return kResultFalse;
    if (object->isTypeOf(CmString::kClassName)) {
        // A copy: the queue must read the same after a rewind.
        out.setString(static_cast<CmString*>(object)->text(), true);
        object->release();
        return kResultOk;
    }
    out.setObject(unknownOf(object), true);
    return kResultOk;
}

tresult FAttributes::resetAllQueues() {
    rewind();
    return kResultOk;
}

tresult FAttributes::setBinaryData(const char* key, const void* data, uint32 size, bool copy) {
    return setBinary(key, data, size, copy) ? kResultOk : kResultFalse;
}

tresult FAttributes::getBinaryData(const char* key, void* data, uint32 size) {
    return copyBinary(key, data, size) ? kResultOk : kResultFalse;
}

// ---- additional attributes ---------------------------------------------------------

void FAttributes::exportValue(FAttributes*& exported, const char* key, const FAttributeValue& value) {
    if (value.hasMark(FAttributeValue::kNotExported) || value.kind() == FAttributeValue::kPointer) return;
    if (!exported) exported = new FAttributes;
    const char* entryKey = key ? key : "";
    switch (value.kind()) {
        case FAttributeValue::kInteger:
            exported->setInt(entryKey, value.getInt());
            break;
        case FAttributeValue::kFloat:
            exported->setFloat(entryKey, value.getFloat());
            break;
        case FAttributeValue::kText:
            exported->setString(entryKey, value.getString(), false);
            break;
        default:
            exported->setObjectIfAny(entryKey, value.objectBehind(), false);
            break;
    }
}

void FAttributes::finishExport(FAttributes* exported, const char* name) {
    if (exported) setObject(name ? name : kAdditionalAttributes, exported, true);
}

Orvanta::String FAttributes::identifierKey(uint32 id) {
    char bytes[5] = {char(id & 0xFF), char((id >> 8) & 0xFF), char((id >> 16) & 0xFF), char(id >> 24), 0};
    Orvanta::String key(bytes);
    // The byte form cuts at the first zero; it holds only while every byte
    // after that is zero too.
    if (identifierFromKey(key.text()) != id) key.printf("0x%08X", id);
    return key;
}

uint32 FAttributes::identifierFromKey(const char* key) {
    if (!key) return 0;
    if (std::strlen(key) == 10 && key[0] == '0' && key[1] == 'x' &&
        std::strspn(key + 2, "0123456789ABCDEF") == 8)
        return uint32(std::strtoul(key + 2, nullptr, 16));
    uint32 id = 0;
    for (int32 i = 0; i < 4 && key[i]; ++i) id |= uint32(uint8(key[i])) << (8 * i);
    return id;
}

// ---- self-contained lists ----------------------------------------------------------

// One run of copyBorrowedData: every object is stored once, later uses of it
// become references to that placeholder.
class FAttributes::BorrowedDataRun {
public:
    ~BorrowedDataRun() {
        for (auto& [object, instance] : converted) {
            instance->release();
            object->release();
        }
    }

    bool makeSelfContained(FAttributes& attributes) {
        for (int32 i = 0; i < attributes.list.size(); ++i)
            if (!convertEntry(*attributes.list.at(i))) return false;
        return true;
    }

private:
    bool convertEntry(FStringIDAttribute& entry) {
        if (entry.isBorrowedText()) {
            entry.setString(entry.getString(), false);
            return true;
        }
        CmObject* object = entry.getObject();
        if (!object) return true;
        if (object->isTypeOf(FAttrList::kClassName)) return convertQueue(entry, static_cast<FAttrList*>(object));
        if (object->isExactType(CmBuffer::kClassName) || object->isExactType(FMemoryStream::kClassName)) {
            entry.holdObject();
            return true;
        }
        if (object->isTypeOf(FAttrBuffer::kClassName)) {
            entry.setObject(copyOf(*static_cast<FAttrBuffer*>(object)), FAttributeValue::kOwned);
            return true;
        }
        if (object->isTypeOf(FAttributes::kClassName) || object->isTypeOf(FXmlObject::kClassName)) {
            // Kept, and kept alive by the entry from now on.
            entry.holdObject();
            return !object->isTypeOf(FAttributes::kClassName) ||
                   makeSelfContained(*static_cast<FAttributes*>(object));
        }
        CmObject* placeholder = placeholderFor(object);
        if (!placeholder) return false;
        entry.setObject(placeholder, FAttributeValue::kOwned);
        return true;
    }

    bool convertQueue(FStringIDAttribute& entry, FAttrList* queue) {
        if (queue->count() < 1) return true;
        queue->rewind();
        if (queue->isExactType(FStringList::kClassName)) {
            static_cast<FStringList*>(queue)->takeCopies();
        } else if (queue->isExactType(FSubList::kClassName)) {
            auto* subList = static_cast<FSubList*>(queue);
            for (int32 i = 0; i < subList->count(); ++i)
                if (!makeSelfContained(*subList->at(i))) return false;
        } else if (queue->isExactType(FObjectList::kClassName)) {
            FObjectList* copy = placeholdersOf(*static_cast<FObjectList*>(queue));
            if (!copy) return false;
            entry.setObject(copy, FAttributeValue::kOwned);
        }
        return true;
    }

    static FMemoryStream* copyOf(const FAttrBuffer& buffer) {
        auto* stream = new FMemoryStream;
        stream->writeRaw(buffer.getData(), buffer.getSize());
        return stream;
    }

    // A new owning list in which every object is a placeholder; null when one
    // cannot be made.
    FObjectList* placeholdersOf(const FObjectList& queue) {
        auto* copy = new FObjectList(true);
        for (int32 i = 0; i < queue.count(); ++i) {
            CmObject* item = queue.at(i);
            CmObject* placeholder = nullptr;
            if (item->isTypeOf(FXmlObject::kClassName)) {
                item->incRef();
                placeholder = item;
            } else {
                placeholder = placeholderFor(item);
            }
            if (!placeholder) {
                copy->release();
                return nullptr;
            }
            copy->add(placeholder);
        }
        return copy;
    }

    // A new placeholder for object with one reference for the caller.
    CmObject* placeholderFor(CmObject* object) {
        const auto identity = int64(reinterpret_cast<std::uintptr_t>(object));
        if (auto found = converted.find(object); found != converted.end()) {
            auto* reference = new FXmlReference(identity);
            reference->setTarget(found->second);
            return reference;
        }
        auto* stored = new FAttributes;
        if (!object->storeAttributes(stored) || !makeSelfContained(*stored)) {
            stored->release();
            return nullptr;
        }
        auto* instance = new FXmlInstance(identity, stored, object->getClassName());
        // The run keeps both: no later object may reuse the address meanwhile.
        instance->incRef();
        object->incRef();
        converted.emplace(object, instance);
        return instance;
    }

    std::unordered_map<CmObject*, FXmlInstance*> converted;
};

bool FAttributes::copyBorrowedData() {
    BorrowedDataRun run;
    return run.makeSelfContained(*this);
}

bool FAttributes::clear() {
    list.removeAll();
    return true;
}

// ---- path lookups ------------------------------------------------------------------

struct FAttributes::PathSearch {
    FVariantValue* value = nullptr;  // null: looking for a nested list
    FAttributes* found = nullptr;
};

namespace {

// The list an object entry leads into: a nested list, or the stored
// attributes of a placeholder not yet made.
FAttributes* nestedListOf(CmObject* object) {
    if (object->isTypeOf(FAttributes::kClassName)) return static_cast<FAttributes*>(object);
    if (object->isTypeOf(FXmlObject::kClassName)) return static_cast<FXmlObject*>(object)->getAttributes();
    return nullptr;
}

// The value of an integer, double or text entry; false for other kinds.
bool valueOf(const FAttributeValue& entry, FVariantValue& out) {
    switch (entry.kind()) {
        case FAttributeValue::kInteger:
            out.setInt(entry.getInt());
            return true;
        case FAttributeValue::kFloat:
            out.setFloat(entry.getFloat());
            return true;
        case FAttributeValue::kText:
            out.setString(entry.getString(), false);
            return true;
        default:
            return false;
    }
}

}  // namespace

bool FAttributes::searchPath(const char* path, PathSearch& search) const {
    const char* bar = std::strchr(path, '|');
    const Orvanta::String head(path, bar ? int32(bar - path) : -1);
    const char* current = path;
    for (int32 i = 0; i < list.size(); ++i) {
        const FStringIDAttribute* entry = list.at(i);
        const bool keyIsPath = entry->compareKey(current, 0) == 0;
        if (search.value && keyIsPath) {
            valueOf(*entry, *search.value);
            return true;
        }
        CmObject* object = entry->objectBehind();
        if (!object) continue;
        FAttributes* nested = nestedListOf(object);
        if (!search.value && nested && keyIsPath) {
            search.found = nested;
            return true;
        }
        if (bar && entry->compareKey(head.text(), 0) == 0) current = bar + 1;
        if ((nested && nested->searchPath(current, search)) || searchSubList(object, current, search))
            return true;
    }
    return false;
}

bool FAttributes::searchSubList(CmObject* object, const char* path, PathSearch& search) {
    if (!object->isTypeOf(FSubList::kClassName)) return false;
    auto* subList = static_cast<FSubList*>(object);
    subList->rewind();
    bool hit = false;
    for (int32 i = 0; i < subList->count() && !hit; ++i) hit = subList->at(i)->searchPath(path, search);
    subList->rewind();
    return hit;
}

FAttributes* FAttributes::findAttributes(const char* path) const {
    PathSearch search;
    return path && searchPath(path, search) ? search.found : nullptr;
}

bool FAttributes::findValue(const char* path, FVariantValue& out) const {
    PathSearch search{&out};
    return path && searchPath(path, search);
}
