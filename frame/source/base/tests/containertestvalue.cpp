#include "containertestvalue.h"

#include "storage/farchive.h"
#include "storage/fstream.h"

CM_DEFINE_CLASS(ContainerTestValue)

ContainerTestValue::~ContainerTestValue() {
    if (destroyed) ++*destroyed;
}

bool ContainerTestValue::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) && numberOf(other) == number;
}

int32 ContainerTestValue::compare(const CmObject* other) const {
    const int32 theirs = numberOf(other);
    return number < theirs ? -1 : number > theirs ? 1 : 0;
}

uint32 ContainerTestValue::hash(uint32 tableSize) const { return tableSize ? uint32(number) % tableSize : 0; }

bool ContainerTestValue::write(FArchive* archive) const {
    return archive->getStream()->writeInt32(number) && archive->getStream()->writeInt32(tag);
}

bool ContainerTestValue::read(FArchive* archive) {
    return archive->getStream()->readInt32(number) && archive->getStream()->readInt32(tag);
}
