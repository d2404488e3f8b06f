// FDependencies, the process-wide dependency manager behind CmObject's
// addDependent, removeDependent, changed and deferChanged.
//
// A change is told at once on the reporting thread (changed), or queued and
// told on the main thread when the main loop flushes the queue
// (processDeferredChanges, before and after the posted messages are
// delivered). Equal queued changes merge, so a value that changes a thousand
// times between two steps is told once; different messages are told in the
// order they were first deferred. A change of an object whose delivery is
// running waits for a later flush instead of being told inside it. Plug-in
// dependants (FPlugDependencies) of the same object are told as well.
//
// No lock is held while dependants or onChanged run, so they may add, remove,
// report and defer freely. A queued change holds a reference to its object
// until it has been told.
#pragma once

#include "base/cmobject.h"
#include "services/fdependencytable.h"
#include "services/fmutex.h"

class FDependencies : public CmObject, public IDependencyManager {
    CM_DECLARE_ABSTRACT_CLASS(FDependencies, CmObject)

public:
    using Dependency = FDependencyTable<CmObject, CmObject>::Pair;
    using FUpdateData = FDependencyTable<CmObject, CmObject>::FUpdateData;
    using DeferedChange = FDeferredQueue<CmObject>::Change;

    FDependencies(const FDependencies&) = delete;
    FDependencies& operator=(const FDependencies&) = delete;
    ~FDependencies() override;

    // [any-thread] The process-wide manager; null before the static
    // initialisers made it and after exit destroyed it.
    static FDependencies* instance();

    using CmObject::addDependent;
    using CmObject::changed;
    using CmObject::removeDependent;

    // [any-thread] False when either is null.
    bool addDependent(CmObject* object, CmObject* dependant) override;
    // [any-thread] A null object removes the dependant from every object; a
    // null dependant removes every dependant of the object. An object left
    // without dependants loses its queued changes. False when both are null.
    bool removeDependent(CmObject* object, CmObject* dependant) override;
    // [any-thread] Calls update(object, message) of every dependant now, in
    // the order they were added; true when any dependant of either registry
    // was told.
    bool changed(CmObject* object, int32 message) override;
    // [any-thread] Queues the change, or runs object's onChanged at once when
    // nothing depends on it.
    void deferChanged(CmObject* object, int32 message) override;
    // Its own changes are nobody's business.
    void deferChanged(int32) override {}

    // [any-thread] Drops every queued change of the object.
    void cancelDeferredChanges(CmObject* object);
    // [main-thread] Tells the queued changes (all for null, else the object's),
    // each followed by the object's onChanged when anyone was told. Changes
    // deferred meanwhile are told by the same call.
    void processDeferredChanges(CmObject* object);

private:
    FDependencies();

    // Tells one change taken off the queue and gives its reference back.
    void tell(const DeferedChange& change);
    // Takes the next change (of object, when given); busy when a delivery of
    // its object is under way.
    bool takeNext(CmObject* object, DeferedChange& change, bool& busy);
    void putBack(const std::vector<DeferedChange>& aside);
    bool hasPlugDependents(CmObject* object) const;

    static FDependencies theManager;

    FMutex lock;
    FDependencyTable<CmObject, CmObject> dependencies{8, 12};
    FDeferredQueue<CmObject> deferredChanges;
};
