// Class records: filling, registration and the name tests along the parent chain.
#include "base/classrecord.h"

#include "base/classregistry.h"

#include <cstring>

namespace {

bool sameName(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

}  // namespace

ClassRecord::ClassRecord(const char* className, const ClassRecord* parent, CreateFunction create,
                         uint16 instanceSize, uint16 version)
    : className(className),
      persistentName(className),
      parent(parent),
      instanceSize(instanceSize),
      version(version),
      createFunction(create) {
    FClassRegistry::instance().add(this);
}

ClassRecord::ClassRecord(ClassRecord& target, const char* oldName)
    : className(oldName),
      persistentName(oldName),
      parent(nullptr),
      instanceSize(0),
      version(0),
      createFunction(target.createFunction) {
    // A rejected alias must not rename the target: its objects would then be
    // stored under a name that reads back as another class.
    if (FClassRegistry::instance().add(this)) target.persistentName = oldName;
}

bool ClassRecord::hasName(const char* name) const { return sameName(className, name); }

bool ClassRecord::isKindOf(const char* name) const {
    for (const ClassRecord* record = this; record; record = record->parent) {
        if (record->hasName(name)) return true;
    }
    return false;
}
