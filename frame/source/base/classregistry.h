// The registry of persistent classes: every class record, ordered by class
// name, so that archive readers make objects from the class names in files.
// Records register during static initialisation (one thread); afterwards the
// tree is only read, from any thread, without a lock.
#pragma once

#include "base/classrecord.h"
#include "base/cmtbtree.h"

class FClassRegistry {
public:
    // One tree element: a record, compared by class name (byte-wise). A wrapper
    // without record is the tree's error element and matches nothing.
    struct FClassWrapper {
        const ClassRecord* record = nullptr;

        bool operator==(const FClassWrapper& other) const;
        bool operator>=(const FClassWrapper& other) const;
    };

    // The process-wide registry, made on first use and kept until the process ends.
    static FClassRegistry& instance();

    FClassRegistry();
    virtual ~FClassRegistry();
    FClassRegistry(const FClassRegistry&) = delete;
    FClassRegistry& operator=(const FClassRegistry&) = delete;

    // [start-up] Inserts the record. A name registered before keeps its first
    // record: the second is reported on stderr and refused (false).
    bool add(const ClassRecord* record);
    // [any-thread] The record registered under exactly this name, or null.
    const ClassRecord* findClass(const char* name) const;
    // [any-thread] A new instance (count 1) of the named class; null when the
    // name is unknown or the class has no create function.
    CmObject* createObject(const char* name) const;

private:
    mutable CmTBTree<FClassWrapper> records{3};
};
