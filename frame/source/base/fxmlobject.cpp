// Object placeholders: identity, lazy making of the object, references.
#include "base/fxmlobject.h"

#include "base/classregistry.h"
#include "base/fattributes.h"

bool FXmlObject::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) && static_cast<const FXmlObject*>(other)->identity == identity;
}

int32 FXmlObject::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::compare(other);
    // Three-way on the whole identity: a difference of low halves can overflow.
    const int64 otherIdentity = static_cast<const FXmlObject*>(other)->identity;
    return identity > otherIdentity ? 1 : (identity < otherIdentity ? -1 : 0);
}

uint32 FXmlObject::hash(uint32 tableSize) const {
    if (tableSize == 0) return 0;
    return uint32((uint64(identity) >> 4) % tableSize);
}

FXmlInstance::FXmlInstance(int64 identity, FAttributes* attributes, const char* className)
    : FXmlObject(identity), attributes(attributes), className(className) {}

FXmlInstance::FXmlInstance(const FXmlInstance& other)
    : FXmlObject(other), object(other.object), attributes(other.attributes), className(other.className) {
    if (object) object->incRef();
    if (attributes) attributes->incRef();
}

FXmlInstance::~FXmlInstance() {
    if (attributes) attributes->decRef();
    if (object) object->decRef();
}

CmObject* FXmlInstance::getObject() {
    if (object || !attributes) return object;
    // Held before it restores itself, so that a cycle that comes back here finds it.
    object = FClassRegistry::instance().createObject(className.text());
    if (object && !object->restoreAttributes(attributes)) {
        CmObject* failed = object;
        object = nullptr;
        failed->release();
    }
    FAttributes* stored = attributes;
    attributes = nullptr;
    stored->release();
    return object;
}

FAttributes* FXmlInstance::getAttributes() { return object ? nullptr : attributes; }

FXmlReference::FXmlReference(const FXmlReference& other) : FXmlObject(other) { setTarget(other.target); }

FXmlReference::~FXmlReference() { setTarget(nullptr); }

void FXmlReference::setTarget(FXmlObject* newTarget) {
    if (newTarget) newTarget->incRef();
    if (target) target->decRef();
    target = newTarget;
}

CmObject* FXmlReference::getObject() { return target ? target->getObject() : nullptr; }

FAttributes* FXmlReference::getAttributes() { return target ? target->getAttributes() : nullptr; }
