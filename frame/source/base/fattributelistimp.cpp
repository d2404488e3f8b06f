// FAttributeListImp: the attribute-list interfaces over a sorted entry list.
#include "base/fattributelistimp.h"

#include "base/cmbuffer.h"
#include "services/cmdelegatingunknown.h"
#include "storage/hostclasses.h"

namespace {

Orvanta::FUnknown* makeList() { return static_cast<Orvanta::IAttributeList2*>(new FAttributeListImp); }

void registerHostClasses() {
    FHostClasses::registerClass(Orvanta::IAttributeList::iid.toTUID(), &makeList);
    FHostClasses::registerClass(Orvanta::IAttributeList2::iid.toTUID(), &makeList);
}

FDeferredRegistrar gHostClasses(&registerHostClasses);

}  // namespace

FAttributeListImp::FAttributeListImp(List* list) : list(list ? list : new List), ownsList(list == nullptr) {}

FAttributeListImp::FAttributeListImp(const FAttributeListImp& other)
    : CmObject(other), list(new List(*other.list)), ownsList(true) {}

FAttributeListImp::~FAttributeListImp() {
    if (ownsList) delete list;
}

tresult FAttributeListImp::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IAttributeList::iid.matches(id) || Orvanta::IAttributeList2::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IAttributeList2*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

int64 FAttributeListImp::getInt(const char* key) {
    const FStringIDAttribute* entry = list->find(key);
    return entry ? entry->getInt() : 0;
}

bool FAttributeListImp::getInt(const char* key, int64& out) {
    const FStringIDAttribute* entry = list->find(key);
    if (entry) out = entry->getInt();
    return entry != nullptr;
}

double FAttributeListImp::getFloat(const char* key) {
    const FStringIDAttribute* entry = list->find(key);
    return entry ? entry->getFloat() : 0.0;
}

bool FAttributeListImp::getFloat(const char* key, double& out) {
    const FStringIDAttribute* entry = list->find(key);
    if (entry) out = entry->getFloat();
    return entry != nullptr;
}

const char* FAttributeListImp::getString(const char* key) {
    const FStringIDAttribute* entry = list->find(key);
    return entry ? entry->getString() : nullptr;
}

int32 FAttributeListImp::copyTo(Orvanta::IAttributeList* target) {
    list->ensureContainer();
    for (int32 i = 0; target && i < list->size(); ++i) {
        const FStringIDAttribute* entry = list->at(i);
        switch (entry->kind()) {
            case FAttributeValue::kInteger:
                target->setInt(entry->getKey(), entry->getInt());
                break;
            case FAttributeValue::kFloat:
                target->setFloat(entry->getKey(), entry->getFloat());
                break;
            case FAttributeValue::kText:
                target->setString(entry->getKey(), entry->getString());
                break;
            default:
                break;
        }
    }
    return list->size();
}

bool FAttributeListImp::setBinary(const char* key, const void* data, uint32 size) {
    if (!key || !data || size == 0) return false;
    auto* buffer = new CmBuffer(data, size);
    buffer->getBuffer().setFillSize(size);
    return list->setObject(key, buffer, List::kTakeOver);
}

const CmBuffer* FAttributeListImp::bufferOf(const char* key) const {
    return key ? static_cast<const CmBuffer*>(list->getObject(key, CmBuffer::kClassName)) : nullptr;
}

bool FAttributeListImp::getBinary(const char* key, const void*& data, uint32& size) {
    const CmBuffer* buffer = bufferOf(key);
    if (!buffer) return false;
    data = buffer->getBuffer().getData();
    size = buffer->getBuffer().getFillSize();
    return true;
}

const void* FAttributeListImp::getBinaryData(const char* key, uint32 minimumSize) {
    const CmBuffer* buffer = bufferOf(key);
    if (!buffer || buffer->getBuffer().getFillSize() < minimumSize) return nullptr;
    return buffer->getBuffer().getData();
}

bool FAttributeListImp::setUnknown(const char* key, Orvanta::FUnknown* object) {
    if (CmObject* host = cmObjectCast(object, CmObject::kClassName))
        return list->setObject(key, host, List::kPointedAt);
    if (!object) return list->setObject(key, nullptr, List::kPointedAt);
    object->addRef();
    return list->setObject(key, new CmDelegatingUnknown(object), List::kTakeOver);
}
