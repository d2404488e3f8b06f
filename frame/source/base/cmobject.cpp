// CmObject: reference counting, the root interface, class identity and the
// default behaviour of every virtual operation.
#include "base/cmobject.h"

#include <cstdint>
#include <cstring>

namespace {

constinit std::atomic<IDependencyManager*> gDependencyManager{nullptr};

}  // namespace

ClassRecord CmObject::classRecord(CmObject::kClassName, nullptr, []() -> CmObject* { return new CmObject; },
                                  uint16(sizeof(CmObject)), 0);

CmObject::~CmObject() = default;

tresult CmObject::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::kCmObjectIID.matches(id)) {
        *obj = this;
        return kResultOk;
    }
    if (Orvanta::kFUnknownIID.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::FUnknown*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

int32 CmObject::addRef() { return incRef(); }

int32 CmObject::release() { return decRef(); }

const ClassRecord* CmObject::getClassRecord() const { return staticClassRecord(); }

const char* CmObject::getClassName() const { return kClassName; }

bool CmObject::isExactType(const char* name) const { return classNameEquals(name, kClassName); }

bool CmObject::isTypeOf(const char* name) const { return staticIsTypeOf(name); }

CmObject* CmObject::clone() const { return new CmObject(*this); }

bool CmObject::isEqual(const CmObject* other) const { return other == this; }

int32 CmObject::compare(const CmObject* other) const {
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const auto that = reinterpret_cast<std::uintptr_t>(other);
    if (that == self) return 0;
    return that < self ? 1 : -1;
}

uint32 CmObject::hash(uint32 tableSize) const {
    if (tableSize == 0) return 0;
    return uint32((reinterpret_cast<std::uintptr_t>(this) >> 4) % tableSize);
}

int32 CmObject::incRef() { return refCount.fetch_add(1) + 1; }

int32 CmObject::decRef() {
    // Only the thread that takes the count from 1 to 0 deletes.
    const int32 before = refCount.fetch_sub(1);
    if (before == 1) {
        delete this;
        return 0;
    }
    return before - 1;
}

void CmObject::addDependent(CmObject* dependant) {
    if (IDependencyManager* manager = getDependencyManager()) manager->addDependent(this, dependant);
}

void CmObject::removeDependent(CmObject* dependant) {
    if (IDependencyManager* manager = getDependencyManager()) manager->removeDependent(this, dependant);
}

void CmObject::changed(int32 code) {
    if (IDependencyManager* manager = getDependencyManager()) manager->changed(this, code);
    onChanged();
}

void CmObject::deferChanged(int32 code) {
    // The manager decides whether onChanged runs now or after the queue is told.
    if (IDependencyManager* manager = getDependencyManager()) {
        manager->deferChanged(this, code);
        return;
    }
    onChanged();
}

void CmObject::onChanged() {}

void CmObject::update(CmObject*, int32) {}

bool CmObject::read(FArchive*) { return true; }

bool CmObject::write(FArchive*) const { return true; }

bool CmObject::storeAttributes(FAttributes*) const { return false; }

bool CmObject::restoreAttributes(FAttributes*) { return false; }

int32 CmObject::receiveMessage(FMessage*) { return 0; }

bool CmObject::classNameEquals(const char* name, const char* className) {
    return name && std::strcmp(name, className) == 0;
}

void CmObject::setDependencyManager(IDependencyManager* manager) {
    gDependencyManager.store(manager, std::memory_order_release);
}

IDependencyManager* CmObject::getDependencyManager() {
    return gDependencyManager.load(std::memory_order_acquire);
}

CmObject* cmObjectCast(Orvanta::FUnknown* source, const char* className) {
    if (!source) return nullptr;
    void* found = nullptr;
    if (source->queryInterface(Orvanta::kCmObjectIID.toTUID(), &found) != kResultOk || !found) return nullptr;
    auto* object = static_cast<CmObject*>(found);
    return object->isTypeOf(className) ? object : nullptr;
}
