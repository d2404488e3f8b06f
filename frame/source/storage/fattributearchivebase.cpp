// Roots and members of attribute archives, how writers see values, and making
// objects from placeholders.
#include "storage/fattributearchivebase.h"

#include "base/classregistry.h"
#include "base/cmbuffer.h"
#include "storage/fmemorystream.h"

namespace {

// The instance at the end of a placeholder's reference, or null.
FXmlInstance* instanceBehind(FXmlObject* placeholder) {
    if (placeholder && placeholder->isExactType(FXmlReference::kClassName))
        placeholder = static_cast<FXmlReference*>(placeholder)->getTarget();
    return placeholder && placeholder->isExactType(FXmlInstance::kClassName) ? static_cast<FXmlInstance*>(placeholder)
                                                                            : nullptr;
}

// Whether an object of the stored class could be of className. An alias
// record knows no ancestors of the class it stands for: its object is checked
// once made.
bool storedClassMayBe(const char* storedClass, const char* className) {
    const ClassRecord* record = FClassRegistry::instance().findClass(storedClass);
    if (!record) return false;
    const bool alias = !record->getParent() && !record->hasName(CmObject::kClassName);
    return alias || record->isKindOf(className);
}

// Whether from can reach to, through the links of definitions (the
// definitions inside their bodies and the targets of their references).
bool reaches(const std::vector<std::vector<int32>>& links, int32 from, int32 to) {
    std::vector<bool> seen(links.size());
    std::vector<int32> waiting{from};
    seen[size_t(from)] = true;
    while (!waiting.empty()) {
        const int32 definition = waiting.back();
        waiting.pop_back();
        if (definition == to) return true;
        for (int32 next : links[size_t(definition)]) {
            if (seen[size_t(next)]) continue;
            seen[size_t(next)] = true;
            waiting.push_back(next);
        }
    }
    return false;
}

// The class record's persistent name when the record is the object's own,
// else the object's class name.
const char* persistentClassName(const CmObject* object) {
    const ClassRecord* record = object->getClassRecord();
    return record && record->hasName(object->getClassName()) ? record->getPersistentName() : object->getClassName();
}

}  // namespace

void FAttributeArchiveBase::addRoot(const char* name, CmObject* object) { put(rootList(), name, object); }

void FAttributeArchiveBase::addMember(const char* name, CmObject* object) { put(memberList(), name, object); }

void FAttributeArchiveBase::put(EntryList& list, const char* name, CmObject* object) {
    list.setObject(name, object, EntryList::kPointedAt);
}

CmObject* FAttributeArchiveBase::getRoot(const char* name, const char* className) {
    CmObject* entry = roots ? roots->getObject(name, nullptr) : nullptr;
    if (!entry || !entry->isTypeOf(FXmlObject::kClassName)) return nullptr;
    return objectOfClass(static_cast<FXmlObject*>(entry), className);
}

bool FAttributeArchiveBase::restoreMember(const char* name, CmObject* object) {
    CmObject* stored = members ? members->getObject(name, FAttributes::kClassName) : nullptr;
    return stored && object && object->restoreAttributes(static_cast<FAttributes*>(stored));
}

CmObject* FAttributeArchiveBase::objectOfClass(FXmlObject* placeholder, const char* className) {
    if (!placeholder) return nullptr;
    FXmlInstance* instance = instanceBehind(placeholder);
    if (className && instance && instance->getAttributes() &&
        !storedClassMayBe(instance->getStoredClassName(), className))
        return nullptr;
    CmObject* object = placeholder->getObject();
    if (!object || (className && !object->isTypeOf(className))) return nullptr;
    object->incRef();
    return object;
}

void FAttributeArchiveBase::noteInstance(ReadObjects& readObjects, PendingReferences& pending,
                                         FXmlInstance* instance) {
    if (readObjects.contains(instance->getIdentity())) return;
    instance->incRef();
    readObjects.emplace(instance->getIdentity(), instance);
    pending.noteDefinition(instance->getIdentity());
}

FXmlReference* FAttributeArchiveBase::newReference(PendingReferences& pending, int64 identity) {
    return pending.add(identity);
}

bool FAttributeArchiveBase::resolveReferences(const ReadObjects& readObjects, PendingReferences& pending) {
    return pending.resolve(readObjects);
}

// ---- PendingReferences ---------------------------------------------------------------

FAttributeArchiveBase::PendingReferences::DefinitionScope::DefinitionScope(PendingReferences& pending)
    : pending(pending) {
    pending.parents.push_back(pending.openDefinition());
    pending.open.push_back(int32(pending.parents.size()) - 1);
}

FXmlReference* FAttributeArchiveBase::PendingReferences::add(int64 identity) {
    auto* reference = new FXmlReference(identity);
    reference->incRef();
    references.push_back({CmOwned<FXmlReference>(reference), openDefinition()});
    return reference;
}

void FAttributeArchiveBase::PendingReferences::noteDefinition(int64 identity) {
    const int32 definition = openDefinition();
    if (definition >= 0) definitions.emplace(identity, definition);
}

bool FAttributeArchiveBase::PendingReferences::resolve(const ReadObjects& readObjects) {
    // A definition holds the definitions inside its body and, once resolved,
    // the targets of the references inside it.
    std::vector<std::vector<int32>> links(parents.size());
    for (int32 definition = 0; definition < int32(parents.size()); ++definition) {
        if (parents[size_t(definition)] >= 0) links[size_t(parents[size_t(definition)])].push_back(definition);
    }
    bool allFound = true;
    for (const Pending& pending : references) {
        const auto found = readObjects.find(pending.reference->getIdentity());
        const auto definition = definitions.find(pending.reference->getIdentity());
        if (found == readObjects.end() || definition == definitions.end()) {
            allFound = false;
            continue;
        }
        if (pending.holder >= 0) {
            if (reaches(links, definition->second, pending.holder)) {
                allFound = false;
                continue;
            }
            links[size_t(pending.holder)].push_back(definition->second);
        }
        pending.reference->setTarget(found->second.get());
    }
    return allFound;
}


bool FAttributeArchiveBase::prepareDefinition(CmObject* object, Definition& definition) {
    if (!object) return false;
    definition.identity = identityOf(object);
    auto* instance = object->isExactType(FXmlInstance::kClassName) ? static_cast<FXmlInstance*>(object) : nullptr;
    if (instance && instance->getAttributes()) {
        definition.className = instance->getStoredClassName();
        definition.attributes = instance->getAttributes();
        return true;
    }
    if (instance) object = instance->getObject();
    if (!object) return false;
    definition.stored.reset(new FAttributes);
    if (!object->storeAttributes(definition.stored.get())) return false;
    definition.className = persistentClassName(object);
    definition.attributes = definition.stored.get();
    return true;
}

int64 FAttributeArchiveBase::identityOf(const CmObject* object) {
    if (object->isTypeOf(FXmlObject::kClassName)) return static_cast<const FXmlObject*>(object)->getIdentity();
    return int64(reinterpret_cast<uintptr_t>(object));
}

CmObject* FAttributeArchiveBase::standIn(CmObject* object) {
    if (object && object->isExactType(FXmlReference::kClassName)) {
        if (FXmlObject* target = static_cast<FXmlReference*>(object)->getTarget()) return target;
    }
    return object;
}

bool FAttributeArchiveBase::isUnresolvedReference(const CmObject* object) {
    return object->isExactType(FXmlReference::kClassName) && !static_cast<const FXmlReference*>(object)->getTarget();
}

bool FAttributeArchiveBase::isClassName(const char* name) {
    if (!name) return false;
    for (const char* p = name; *p; ++p) {
        const char c = *p;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != ':') return false;
    }
    return true;
}

bool FAttributeArchiveBase::isBinaryValue(const CmObject* object) {
    return object->isExactType(CmBuffer::kClassName) || object->isExactType(FAttrBuffer::kClassName) ||
           object->isExactType(FMemoryStream::kClassName);
}

std::span<const uint8> FAttributeArchiveBase::binaryBytes(const CmObject* object) {
    const void* data = nullptr;
    size_t size = 0;
    if (object->isExactType(FMemoryStream::kClassName)) {
        const auto* stream = static_cast<const FMemoryStream*>(object);
        data = stream->getData();
        size = size_t(stream->getSize());
    } else if (object->isExactType(FAttrBuffer::kClassName)) {
        const auto* buffer = static_cast<const FAttrBuffer*>(object);
        data = buffer->getData();
        size = buffer->getSize();
    } else {
        const Orvanta::Buffer& buffer = static_cast<const CmBuffer*>(object)->getBuffer();
        data = buffer.getData();
        size = buffer.getSize();
    }
    if (!data) return {};
    return {static_cast<const uint8*>(data), size};
}

FAttributeArchiveBase::EntryList& FAttributeArchiveBase::rootList() {
    if (!roots) roots = std::make_unique<EntryList>();
    return *roots;
}

FAttributeArchiveBase::EntryList& FAttributeArchiveBase::memberList() {
    if (!members) members = std::make_unique<EntryList>();
    return *members;
}
