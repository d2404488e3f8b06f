// CmObject, the base of nearly every object of the host and the plug-ins: an
// atomic reference count, the three root-interface operations, class tests by
// class name, cloning, equality, ordering and hashing for containers,
// dependants with change notification, and the hooks of binary and attribute
// persistence and of message reception.
//
// The order of the virtual operations below is fixed; classes that add virtual
// operations add them after receiveMessage.
//
// Every derived class states its identity with one of the CM_DECLARE_* macros
// in its body (and, for classes with a class record, the matching CM_DEFINE_*
// macro in its source file):
//
//     class CmString : public CmObject {
//         CM_DECLARE_CLASS(CmString, CmObject)
//         ...
//     };
//     CM_DEFINE_CLASS(CmString)               // in cmstring.cpp
//
// CM_DECLARE_CLASS                     own record, created by name, clone by copy
// CM_DECLARE_ABSTRACT_CLASS            own record without create function, clone null
// CM_DECLARE_CLASS_NO_RECORD           nearest ancestor's record, clone by copy
// CM_DECLARE_ABSTRACT_CLASS_NO_RECORD  nearest ancestor's record, clone null
//
// CM_DEFINE_CLASS / CM_DEFINE_ABSTRACT_CLASS go with the first two; their
// _VERSION forms set the version of the stored form (0 otherwise). The macros
// leave the class body in public access.
#pragma once

#include "base/classrecord.h"
#include "base/funknown.h"

#include <atomic>

class CmObject;
class FArchive;
class FAttributes;
class FMessage;

// Keeps the dependants of every CmObject. The dependency subsystem registers the
// one process-wide manager; while there is none, objects do only their local
// part of a change report.
class IDependencyManager {
public:
    virtual ~IDependencyManager() = default;

    // [any-thread] Records that dependant wants to hear of changes of object.
    virtual bool addDependent(CmObject* object, CmObject* dependant) = 0;
    // [any-thread] Forgets the pair (null object: every object; null dependant: every dependant).
    virtual bool removeDependent(CmObject* object, CmObject* dependant) = 0;
    // [any-thread] Calls update(object, code) on every dependant now, on the calling thread.
    virtual bool changed(CmObject* object, int32 code) = 0;
    // [any-thread] Queues the change for the main loop, or calls object->onChanged()
    // at once when nothing depends on the object.
    virtual void deferChanged(CmObject* object, int32 code) = 0;
};

class CmObject : public Orvanta::FUnknown {
public:
    static constexpr const char* kClassName = "CmObject";
    static ClassRecord classRecord;

    CmObject() = default;
    // A copy is a new object with an owner of its own; the count is never copied.
    CmObject(const CmObject&) {}
    CmObject& operator=(const CmObject&) { return *this; }

    // [any-thread] Answers kCmObjectIID with this object (no reference taken) and
    // FUnknown's identifier with this object after addRef; anything else with null.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    // [any-thread]
    int32 addRef() override;
    // [any-thread] Deletes the object when the last owner goes; answers 0 then.
    int32 release() override;

    virtual const ClassRecord* getClassRecord() const;
    virtual const char* getClassName() const;
    virtual bool isExactType(const char* name) const;
    virtual bool isTypeOf(const char* name) const;
    // A new object of the same class with count 1 (null for classes that cannot be copied).
    virtual CmObject* clone() const;
    virtual ~CmObject();

    // Identity by default: equal only to itself, ordered and hashed by address.
    virtual bool isEqual(const CmObject* other) const;
    virtual int32 compare(const CmObject* other) const;
    // Bucket below tableSize; 0 for an empty table.
    virtual uint32 hash(uint32 tableSize) const;

    // [any-thread] Both answer the count after the change, as information only.
    virtual int32 incRef();
    virtual int32 decRef();

    // [any-thread] Through the dependency manager; nothing while there is none.
    virtual void addDependent(CmObject* dependant);
    virtual void removeDependent(CmObject* dependant);
    // [any-thread] Tells the dependants now (on this thread), then onChanged.
    virtual void changed(int32 code);
    // [any-thread] Leaves telling the dependants to the main loop; onChanged runs at
    // once when nothing depends on the object or there is no manager.
    virtual void deferChanged(int32 code);
    // Hook run after a change of this object was reported.
    virtual void onChanged();
    // Called on a dependant when an object it depends on reports a change.
    virtual void update(CmObject* changedObject, int32 code);

    // Binary form: none by default, so any object can be part of an archive.
    virtual bool read(FArchive* archive);
    virtual bool write(FArchive* archive) const;
    // Attribute form: none by default (false tells the caller so).
    virtual bool storeAttributes(FAttributes* attributes) const;
    virtual bool restoreAttributes(FAttributes* attributes);
    // Answers 0: not handled.
    virtual int32 receiveMessage(FMessage* message);

    int32 getRefCount() const { return refCount.load(std::memory_order_relaxed); }

    // The static side of the class identity, which the macros chain.
    static bool classNameEquals(const char* name, const char* className);
    static bool staticIsTypeOf(const char* name) { return classNameEquals(name, kClassName); }
    static const ClassRecord* staticClassRecord() { return &classRecord; }

    // [main-thread] Set by the dependency subsystem at start-up, cleared at shut-down.
    static void setDependencyManager(IDependencyManager* manager);
    // [any-thread]
    static IDependencyManager* getDependencyManager();

private:
    std::atomic<int32> refCount{1};
};

// The CmObject behind an interface pointer when it is of the named class, else
// null. Takes no reference: the caller keeps holding source while it uses the result.
CmObject* cmObjectCast(Orvanta::FUnknown* source, const char* className);

// ---- per-class identity -------------------------------------------------------

#define CM_CLASS_IDENTITY(ClassName, ParentName)                                              \
public:                                                                                       \
    using CmParentClass = ParentName;                                                         \
    static constexpr const char* kClassName = #ClassName;                                     \
    static bool staticIsTypeOf(const char* name) {                                            \
        return CmObject::classNameEquals(name, kClassName) || ParentName::staticIsTypeOf(name); \
    }                                                                                         \
    const ClassRecord* getClassRecord() const override { return staticClassRecord(); }        \
    const char* getClassName() const override { return kClassName; }                          \
    bool isExactType(const char* name) const override {                                       \
        return CmObject::classNameEquals(name, kClassName);                                   \
    }                                                                                         \
    bool isTypeOf(const char* name) const override { return staticIsTypeOf(name); }

#define CM_CLASS_OWN_RECORD                                                                   \
public:                                                                                       \
    static ClassRecord classRecord;                                                           \
    static const ClassRecord* staticClassRecord() { return &classRecord; }

#define CM_CLASS_ANCESTOR_RECORD(ParentName)                                                  \
public:                                                                                       \
    static const ClassRecord* staticClassRecord() { return ParentName::staticClassRecord(); }

#define CM_CLASS_CLONE(ClassName)                                                             \
public:                                                                                       \
    ClassName* clone() const override { return new ClassName(*this); }

#define CM_CLASS_NO_CLONE(ClassName)                                                          \
public:                                                                                       \
    ClassName* clone() const override { return nullptr; }

#define CM_DECLARE_CLASS(ClassName, ParentName)                                               \
    CM_CLASS_IDENTITY(ClassName, ParentName)                                                  \
    CM_CLASS_OWN_RECORD                                                                       \
    CM_CLASS_CLONE(ClassName)

#define CM_DECLARE_ABSTRACT_CLASS(ClassName, ParentName)                                      \
    CM_CLASS_IDENTITY(ClassName, ParentName)                                                  \
    CM_CLASS_OWN_RECORD                                                                       \
    CM_CLASS_NO_CLONE(ClassName)

#define CM_DECLARE_CLASS_NO_RECORD(ClassName, ParentName)                                     \
    CM_CLASS_IDENTITY(ClassName, ParentName)                                                  \
    CM_CLASS_ANCESTOR_RECORD(ParentName)                                                      \
    CM_CLASS_CLONE(ClassName)

#define CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ClassName, ParentName)                            \
    CM_CLASS_IDENTITY(ClassName, ParentName)                                                  \
    CM_CLASS_ANCESTOR_RECORD(ParentName)                                                      \
    CM_CLASS_NO_CLONE(ClassName)

// In the class's source file, at namespace scope (inside the class's namespace).
// The record registers itself during static initialisation.
#define CM_CLASS_RECORD_DEFINITION(ClassName, createFunction, version)                        \
    static_assert(sizeof(ClassName) <= 0xFFFF, "instance size must fit the class record");   \
    ClassRecord ClassName::classRecord(ClassName::kClassName,                                 \
                                       ClassName::CmParentClass::staticClassRecord(),         \
                                       createFunction, uint16(sizeof(ClassName)), version);

#define CM_DEFINE_CLASS_VERSION(ClassName, version)                                           \
    CM_CLASS_RECORD_DEFINITION(ClassName, []() -> CmObject* { return new ClassName; }, version)

#define CM_DEFINE_CLASS(ClassName) CM_DEFINE_CLASS_VERSION(ClassName, 0)

#define CM_DEFINE_ABSTRACT_CLASS_VERSION(ClassName, version)                                  \
    CM_CLASS_RECORD_DEFINITION(ClassName, nullptr, version)

#define CM_DEFINE_ABSTRACT_CLASS(ClassName) CM_DEFINE_ABSTRACT_CLASS_VERSION(ClassName, 0)

// For classes that derive from CmObject and from further interfaces: one count
// for every interface part.
#define CM_DELEGATE_REFCOUNT(ParentName)                                                      \
    int32 addRef() override { return ParentName::addRef(); }                                  \
    int32 release() override { return ParentName::release(); }
