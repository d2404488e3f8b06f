// The class registry: a B-tree of order 3 over the class records.
#include "base/classregistry.h"

#include <cstdio>
#include <cstring>

namespace {

// Never freed while the program runs: records of other units may be looked up
// until the very end.
constinit FClassRegistry* gRegistry = nullptr;

}  // namespace

bool FClassRegistry::FClassWrapper::operator==(const FClassWrapper& other) const {
    return record && other.record && std::strcmp(record->getName(), other.record->getName()) == 0;
}

bool FClassRegistry::FClassWrapper::operator>=(const FClassWrapper& other) const {
    return record && other.record && std::strcmp(record->getName(), other.record->getName()) >= 0;
}

FClassRegistry& FClassRegistry::instance() {
    if (!gRegistry) gRegistry = new FClassRegistry;
    return *gRegistry;
}

FClassRegistry::FClassRegistry() = default;

FClassRegistry::~FClassRegistry() {
    if (gRegistry == this) gRegistry = nullptr;
}

bool FClassRegistry::add(const ClassRecord* record) {
    if (!record || !record->getName()) return false;
    if (findClass(record->getName())) {
        std::fprintf(stderr, "FClassRegistry: class \"%s\" is registered twice; the first record stays\n",
                     record->getName());
        return false;
    }
    return records.add(FClassWrapper{record});
}

const ClassRecord* FClassRegistry::findClass(const char* name) const {
    if (!name) return nullptr;
    // A stand-in record carries the name for the tree's comparisons.
    const ClassRecord key(name);
    return records.find(FClassWrapper{&key}).record;
}

CmObject* FClassRegistry::createObject(const char* name) const {
    const ClassRecord* record = findClass(name);
    return record ? record->createInstance() : nullptr;
}
