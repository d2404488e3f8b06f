// Host classes: objects that plug-ins and other units create by a 16-byte
// class or interface identifier without knowing their class, and wrappers that
// adapt host objects of a given class for plug-ins.
//
// Units cannot register host classes while static initialisers run, because
// the registry needs the application's base objects. Instead each unit's
// static initialiser appends a routine to the deferred-registration list, and
// the application object runs that list once while it is being built:
//
//     void registerHostClasses() { FHostClasses::registerClass(...); }
//     FDeferredRegistrar hostClasses(&registerHostClasses);
//
// Registration happens on the main thread during start-up; lookups may come
// from any thread afterwards.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

namespace Orvanta {

// What a plug-in asks the host context for to obtain host objects (the
// messenger, new messages, the dependency objects) by identifier.
class IHostClasses : public FUnknown {
public:
    static constexpr FUID iid{0xEEC89683, 0x80DB4336, 0x9177273E, 0x138A763B};

    // [any-thread] The object registered under classId, with one reference
    // for the caller, in *obj: kResultOk; null and kResultFalse when nothing
    // is registered under it or its creation fails.
    virtual tresult createInstance(const TUID classId, void** obj) = 0;

protected:
    ~IHostClasses() = default;
};

}  // namespace Orvanta

// The host's plug-in context derives from it and adds the FUnknown part.
class FHostClasses : public Orvanta::IHostClasses {
public:
    // Answers a new object or interface, one reference for the caller; null on failure.
    using CreateFunction = Orvanta::FUnknown* (*)();
    // Answers an interface that adapts object for plug-ins, or null.
    using WrapFunction = Orvanta::FUnknown* (*)(CmObject* object);

    // [main-thread] Appends an entry; a second one under the same identifier
    // is appended too, and lookups find the first.
    static void registerClass(const Orvanta::TUID classId, CreateFunction create);
    // [any-thread] What the create function of the first entry with this
    // identifier answers; null when none matches.
    static Orvanta::FUnknown* createObject(const Orvanta::TUID classId);
    // [main-thread]
    static void registerWrapper(const char* className, WrapFunction wrap);
    // [any-thread] The first wrapper whose class is the object's own, then its
    // parent's and so on, applied to the object; null when none fits.
    static Orvanta::FUnknown* wrapObject(CmObject* object);

    tresult createInstance(const Orvanta::TUID classId, void** obj) override;

protected:
    ~FHostClasses() = default;
};

// One entry of the host-class list.
class FHostClassEntry : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FHostClassEntry, CmObject)

public:
    FHostClassEntry(const Orvanta::TUID classId, FHostClasses::CreateFunction create)
        : classId(classId), create(create) {}

    // Equal to an entry with the same identifier.
    bool isEqual(const CmObject* other) const override;

    Orvanta::FUID classId;
    FHostClasses::CreateFunction create;
};

// One entry of the wrapper list.
class FWrapperEntry : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FWrapperEntry, CmObject)

public:
    FWrapperEntry(const char* className, FHostClasses::WrapFunction wrap) : className(className), wrap(wrap) {}

    FString className;
    FHostClasses::WrapFunction wrap;
};

using DeferredRegistration = void (*)();

// [start-up] Appends routine to the deferred-registration list (made on first
// use). tag names the calling unit and is not looked at.
void addDeferredRegistration(const void* tag, DeferredRegistration routine);
// [main-thread] Runs the list in the order recorded, then deletes it. Routines
// added while it runs, or later, go to a new list.
void runDeferredRegistrations();
// [main-thread] Deletes the list without running it.
void discardDeferredRegistrations();

// Records a routine from a unit's static initialiser; the record is the tag.
struct FDeferredRegistrar {
    explicit FDeferredRegistrar(DeferredRegistration routine) { addDeferredRegistration(this, routine); }
    FDeferredRegistrar(const FDeferredRegistrar&) = delete;
    FDeferredRegistrar& operator=(const FDeferredRegistrar&) = delete;
};
