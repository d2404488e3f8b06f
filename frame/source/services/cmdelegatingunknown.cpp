// CmDelegatingUnknown: forwarding queries, keeping the plug-in's module in use,
// and storing a foreign object by its class identifier and attribute form.
#include "services/cmdelegatingunknown.h"

#include "base/fattributes.h"
#include "base/iattributes.h"
#include "services/cmuid.h"
#include "services/fcomponentregistry.h"
#include "services/fmodulebase.h"
#include "storage/farchive.h"
#include "storage/hostclasses.h"

CM_DEFINE_CLASS(CmDelegatingUnknown)

namespace {

// The object's persistence interface, released when the holder goes; null
// when the object has none.
class Persistence {
public:
    explicit Persistence(Orvanta::FUnknown* object) {
        void* found = nullptr;
        if (object && object->queryInterface(Orvanta::IAttributePersistence::iid.toTUID(), &found) == kResultOk)
            face = static_cast<Orvanta::IAttributePersistence*>(found);
    }
    ~Persistence() {
        if (face) face->release();
    }
    Persistence(const Persistence&) = delete;
    Persistence& operator=(const Persistence&) = delete;

    explicit operator bool() const { return face != nullptr; }
    Orvanta::IAttributePersistence* operator->() const { return face; }

    // The class identifier the object is registered under; false when it gives none.
    bool classId(CmUID& out) const {
        uint8 bytes[Orvanta::FUID::kSize] = {};
        if (face->getClassId(bytes) != kResultOk) return false;
        out.assignBytes(bytes);
        return true;
    }
    // A new list holding the object's state (the caller's), or null.
    FAttributes* newState() const {
        auto* state = new FAttributes;
        if (face->storeToAttributes(state) == kResultOk) return state;
        state->release();
        return nullptr;
    }

private:
    Orvanta::IAttributePersistence* face = nullptr;
};

}  // namespace

CmDelegatingUnknown::CmDelegatingUnknown(Orvanta::FUnknown* object, FModuleBase* owner)
    : wrapped(object), owner(owner) {
    if (owner) owner->addUse();
}

CmDelegatingUnknown::CmDelegatingUnknown(const CmDelegatingUnknown& other) : CmObject(other), wrapped(other.wrapped) {
    if (wrapped) wrapped->addRef();
}

// The object goes before the module use, whose end may unload the object's code.
CmDelegatingUnknown::~CmDelegatingUnknown() {
    releaseWrapped();
    if (owner) owner->releaseUse();
}

void CmDelegatingUnknown::releaseWrapped() {
    Orvanta::FUnknown* old = wrapped;
    wrapped = nullptr;
    if (old) old->release();
}

// Plug-in classes first; interfaces of host classes are stored the same way.
bool CmDelegatingUnknown::recreate(const Orvanta::FUID& classId) {
    releaseWrapped();
    wrapped = FComponentRegistry::instance().createPluginInstanceByClassID(classId, false);
    if (!wrapped) wrapped = FHostClasses::createObject(classId.toTUID());
    return wrapped != nullptr;
}

tresult CmDelegatingUnknown::queryInterface(const Orvanta::TUID id, void** obj) {
    if (wrapped) return wrapped->queryInterface(id, obj);
    *obj = nullptr;
    return kNoInterface;
}

bool CmDelegatingUnknown::isEqual(const CmObject* other) const {
    if (other == this) return true;
    return other && other->isTypeOf(kClassName) && wrapped &&
           static_cast<const CmDelegatingUnknown*>(other)->wrapped == wrapped;
}

bool CmDelegatingUnknown::write(FArchive* archive) const {
    const Persistence persistence(wrapped);
    CmUID classId;
    if (!persistence || !persistence.classId(classId)) return false;
    FAttributes* state = persistence.newState();
    if (!state) return false;
    classId.write(archive);
    const bool written = state->write(archive);
    state->release();
    return written;
}

bool CmDelegatingUnknown::read(FArchive* archive) {
    CmUID classId;
    classId.read(archive);
    if (!recreate(classId)) return false;
    const Persistence persistence(wrapped);
    if (!persistence) return false;
    auto* state = new FAttributes;
    const bool restored = state->read(archive) && persistence->restoreFromAttributes(state) == kResultOk;
    state->release();
    return restored;
}

bool CmDelegatingUnknown::storeAttributes(FAttributes* attributes) const {
    const Persistence persistence(wrapped);
    CmUID classId;
    if (!persistence || !persistence.classId(classId)) return false;
    classId.storeAttributes(attributes);
    FAttributes* state = persistence.newState();
    return state && attributes->setObject(kObjectDataKey, state, true);
}

bool CmDelegatingUnknown::restoreAttributes(FAttributes* attributes) {
    CmUID classId;
    if (!classId.restoreAttributes(attributes) || !recreate(classId)) return false;
    const Persistence persistence(wrapped);
    FAttributes* state = attributes->getAttributes(kObjectDataKey);
    return persistence && state && persistence->restoreFromAttributes(state) == kResultOk;
}
