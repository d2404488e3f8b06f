// CmAssociation: equality, order and hash by key, cloning copies, and the
// archive form (two shared object records).
#include "base/cmassociation.h"

#include "storage/farchive.h"

#include <utility>

CM_DEFINE_CLASS(CmAssociation)

namespace {

CmObject* cloneOf(const CmObject* object) { return object ? object->clone() : nullptr; }

}  // namespace

CmAssociation::CmAssociation(const CmAssociation& other)
    : CmObject(other), key(cloneOf(other.key)), value(cloneOf(other.value)) {}

CmAssociation::~CmAssociation() {
    if (!holdsContents) return;
    if (key) key->release();
    if (value) value->release();
}

CmAssociation& CmAssociation::operator=(const CmAssociation& other) {
    if (this == &other) return *this;
    key = cloneOf(other.key);
    value = cloneOf(other.value);
    return *this;
}

const CmAssociation* CmAssociation::asAssociation(const CmObject* object) {
    return object && object->isTypeOf(kClassName) ? static_cast<const CmAssociation*>(object) : nullptr;
}

bool CmAssociation::isEqual(const CmObject* other) const {
    const CmAssociation* that = asAssociation(other);
    return that && key && key->isEqual(that->key);
}

int32 CmAssociation::compare(const CmObject* other) const {
    const CmAssociation* that = asAssociation(other);
    if (!that || !key) return -1;
    return key->compare(that->key);
}

uint32 CmAssociation::hash(uint32 tableSize) const {
    return key ? key->hash(tableSize) : CmObject::hash(tableSize);
}

bool CmAssociation::read(FArchive* archive) {
    CmObject* readKey = archive->readObject(CmObject::kClassName);
    CmObject* readValue = readKey ? archive->readObject(CmObject::kClassName) : nullptr;
    if (!readValue) {
        // Half an association is no association; what was read is not kept.
        if (readKey) readKey->release();
        return false;
    }
    key = readKey;
    value = readValue;
    holdsContents = true;
    return true;
}

bool CmAssociation::write(FArchive* archive) const {
    return archive->writeObject(key) && archive->writeObject(value);
}
