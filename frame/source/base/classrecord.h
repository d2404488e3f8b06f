// The static description of a persistent class: its name, the name its objects
// are stored under, its parent's record, instance size, stored-form version and
// the function that makes an instance. Records register themselves with the
// class registry during static initialisation and live for the whole process.
#pragma once

#include "base/ftypes.h"

class CmObject;

class ClassRecord {
public:
    using CreateFunction = CmObject* (*)();

    // [start-up] Fills the record (persistent name = class name) and registers it.
    ClassRecord(const char* className, const ClassRecord* parent, CreateFunction create,
                uint16 instanceSize, uint16 version);

    // [start-up] An alias: oldName stands for target when files are read, and
    // target's objects are stored under oldName from now on. Register it after
    // target's own record, in the same unit.
    ClassRecord(ClassRecord& target, const char* oldName);

    ClassRecord(const ClassRecord&) = delete;
    ClassRecord& operator=(const ClassRecord&) = delete;

    const char* getName() const { return className; }
    const char* getPersistentName() const { return persistentName; }
    const ClassRecord* getParent() const { return parent; }
    uint16 getInstanceSize() const { return instanceSize; }
    uint16 getVersion() const { return version; }

    bool hasName(const char* name) const;
    // True when this record or one on its parent chain has the name.
    bool isKindOf(const char* name) const;
    // A new instance with count 1; null for a class without create function.
    CmObject* createInstance() const { return createFunction ? createFunction() : nullptr; }

private:
    friend class FClassRegistry;

    // A lookup key for the registry: carries a name, registers nothing.
    explicit ClassRecord(const char* name)
        : className(name), persistentName(name), parent(nullptr), instanceSize(0), version(0),
          createFunction(nullptr) {}

    const char* className;
    const char* persistentName;
    const ClassRecord* parent;
    uint16 instanceSize;
    uint16 version;
    CreateFunction createFunction;
};
