// FPlugDependencies, change notification for plug-in objects behind
// Orvanta::IUpdateHandler. Objects are keyed by their identity: the CmObject
// behind the pointer when there is one, else the pointer the object answers
// for FUnknown. A change of a CmObject goes through FDependencies, which tells
// the dependants of both registries; other objects are told here. A deferred
// update holds one reference to its object until it has been told.
//
// There is one instance, made on first use and kept for the process so that
// interface pointers plug-ins hold stay valid; destroyInstance (the shut-down
// routine "FPlugDependencies") empties it. It counts no references.
#pragma once

#include "services/fdependencytable.h"
#include "services/fmutex.h"
#include "services/iupdatehandler.h"

class FPlugDependencies : public Orvanta::IUpdateHandler {
public:
    using FPlugDependency = FDependencyTable<Orvanta::FUnknown, Orvanta::IDependent>::Pair;
    using FPlugDeferedChange = FDeferredQueue<Orvanta::FUnknown>::Change;

    FPlugDependencies(const FPlugDependencies&) = delete;
    FPlugDependencies& operator=(const FPlugDependencies&) = delete;

    // [any-thread] The instance, made on the first call.
    static FPlugDependencies* getInstance();
    // [any-thread] The instance when one was made, else null.
    static FPlugDependencies* existing();
    // [main-thread] Forgets every pair and drops the queued updates untold; true.
    static bool destroyInstance();

    // [any-thread] Answers IUpdateHandler and FUnknown with this object.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    // [any-thread] Both answer 1: the instance lives for the process.
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }

    tresult addDependent(Orvanta::FUnknown* object, Orvanta::IDependent* dependant) override;
    tresult removeDependent(Orvanta::FUnknown* object, Orvanta::IDependent* dependant) override;
    tresult triggerUpdates(Orvanta::FUnknown* object, int32 message) override;
    tresult deferUpdates(Orvanta::FUnknown* object, int32 message) override;

    // [any-thread] Whether the identity has a dependant here.
    bool hasDependents(Orvanta::FUnknown* key);
    // [any-thread] Tells the identity's dependants now; true when any was told.
    bool notify(Orvanta::FUnknown* key, int32 message);
    // [main-thread] Tells the queued updates, first in first out, releasing
    // each reference afterwards.
    void processDeferred();

    // The identity of a plug-in side object; null when it answers neither
    // the CmObject nor the FUnknown identifier.
    static Orvanta::FUnknown* identityOf(Orvanta::FUnknown* object);

private:
    FPlugDependencies() = default;
    ~FPlugDependencies() = default;

    bool takeNext(FPlugDeferedChange& change);

    FMutex lock;
    FDependencyTable<Orvanta::FUnknown, Orvanta::IDependent> dependencies{4, 8};
    FDeferredQueue<Orvanta::FUnknown> deferredUpdates;
};
