// CmDelegatingUnknown: forwarding queries and storing a foreign object by its
// class identifier and attribute form.
#include "services/cmdelegatingunknown.h"

#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/hostclasses.h"

CM_DEFINE_CLASS(CmDelegatingUnknown)

namespace {

// The object's persistence interface with a reference for the caller; null when it has none.
Orvanta::IAttributePersistence* persistenceOf(Orvanta::FUnknown* object) {
    void* found = nullptr;
    if (!object || object->queryInterface(Orvanta::IAttributePersistence::iid.toTUID(), &found) != kResultOk)
        return nullptr;
    return static_cast<Orvanta::IAttributePersistence*>(found);
}

}  // namespace

CmDelegatingUnknown::CmDelegatingUnknown(const CmDelegatingUnknown& other) : CmObject(other), wrapped(other.wrapped) {
    if (wrapped) wrapped->addRef();
}

CmDelegatingUnknown::~CmDelegatingUnknown() { releaseWrapped(); }

void CmDelegatingUnknown::releaseWrapped() {
    Orvanta::FUnknown* old = wrapped;
    wrapped = nullptr;
    if (old) old->release();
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
    Orvanta::IAttributePersistence* persistence = persistenceOf(wrapped);
    if (!persistence) return false;
    auto* state = new FAttributes;
    Orvanta::FUID classId;
    uint8 bytes[Orvanta::FUID::kSize] = {};
    bool written = persistence->storeToAttributes(state) == kResultOk && persistence->getClassId(bytes) == kResultOk;
    if (written) {
        classId.assignBytes(bytes);
        const Orvanta::String text(classId.toString().c_str());
        written = text.write(*archive) && state->write(archive);
    }
    state->release();
    persistence->release();
    return written;
}

bool CmDelegatingUnknown::read(FArchive* archive) {
    Orvanta::String text;
    Orvanta::FUID classId;
    const bool named = text.read(*archive) && classId.fromString(text.text());
    releaseWrapped();
    if (!named) return false;
    wrapped = FHostClasses::createObject(classId.toTUID());
    Orvanta::IAttributePersistence* persistence = persistenceOf(wrapped);
    if (!persistence) return false;
    auto* state = new FAttributes;
    const bool restored = state->read(archive) && persistence->restoreFromAttributes(state) == kResultOk;
    state->release();
    persistence->release();
    return restored;
}
