// FPlugDependencies: the plug-in side of change notification, and its
// start-up and shut-down records.
#include "services/fplugdependencies.h"

#include "base/cmobject.h"
#include "services/fdependencies.h"
#include "services/finitializer.h"
#include "services/fterminator.h"
#include "storage/hostclasses.h"

#include <atomic>

namespace {

constinit std::atomic<FPlugDependencies*> gInstance{nullptr};

CmObject* asCmObject(Orvanta::FUnknown* object) { return cmObjectCast(object, CmObject::kClassName); }

Orvanta::FUnknown* createUpdateHandler() { return FPlugDependencies::getInstance(); }

bool offerUpdateHandler() {
    FHostClasses::registerClass(Orvanta::IUpdateHandler::iid.toTUID(), &createUpdateHandler);
    return true;
}

FInitializer offer(&offerUpdateHandler, "FPlugDependencies", nullptr);
FTerminator shutDown(&FPlugDependencies::destroyInstance, "FPlugDependencies");

}  // namespace

FPlugDependencies* FPlugDependencies::getInstance() {
    // Kept for the process: plug-ins may still hold the interface at exit.
    static FPlugDependencies* const instance = [] {
        auto* made = new FPlugDependencies;
        gInstance.store(made, std::memory_order_release);
        return made;
    }();
    return instance;
}

FPlugDependencies* FPlugDependencies::existing() { return gInstance.load(std::memory_order_acquire); }

bool FPlugDependencies::destroyInstance() {
    FPlugDependencies* instance = existing();
    if (!instance) return true;
    FDeferredQueue<Orvanta::FUnknown>::Released released;
    std::lock_guard guard(instance->lock);
    instance->dependencies.forget(nullptr, nullptr);
    instance->dependencies.remove(nullptr, nullptr, false);
    instance->deferredUpdates.removeAll(nullptr, released);
    return true;
}

tresult FPlugDependencies::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IUpdateHandler::iid.matches(id) || Orvanta::kFUnknownIID.matches(id)) {
        *obj = static_cast<Orvanta::IUpdateHandler*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

Orvanta::FUnknown* FPlugDependencies::identityOf(Orvanta::FUnknown* object) {
    if (!object) return nullptr;
    if (CmObject* cmObject = asCmObject(object)) return cmObject;
    void* identity = nullptr;
    if (object->queryInterface(Orvanta::kFUnknownIID.toTUID(), &identity) != kResultOk || !identity) return nullptr;
    auto* key = static_cast<Orvanta::FUnknown*>(identity);
    key->release();
    return key;
}

tresult FPlugDependencies::addDependent(Orvanta::FUnknown* object, Orvanta::IDependent* dependant) {
    Orvanta::FUnknown* key = identityOf(object);
    if (!key) return kResultFalse;
    std::lock_guard guard(lock);
    dependencies.add(key, dependant);
    return kResultOk;
}

tresult FPlugDependencies::removeDependent(Orvanta::FUnknown* object, Orvanta::IDependent* dependant) {
    Orvanta::FUnknown* key = identityOf(object);
    if (!key) return kResultFalse;
    FDeferredQueue<Orvanta::FUnknown>::Released released;
    std::lock_guard guard(lock);
    dependencies.forget(key, dependant);
    dependencies.remove(key, dependant, true);
    if (!dependencies.has(key)) deferredUpdates.removeAll(key, released);
    return kResultOk;
}

tresult FPlugDependencies::triggerUpdates(Orvanta::FUnknown* object, int32 message) {
    if (CmObject* cmObject = asCmObject(object)) {
        cmObject->changed(message);
        return kResultOk;
    }
    Orvanta::FUnknown* key = identityOf(object);
    if (!key) return kResultFalse;
    notify(key, message);
    return kResultOk;
}

tresult FPlugDependencies::deferUpdates(Orvanta::FUnknown* object, int32 message) {
    if (CmObject* cmObject = asCmObject(object)) {
        if (FDependencies* manager = FDependencies::instance())
            manager->deferChanged(cmObject, message);
        else
            cmObject->onChanged();
        return kResultOk;
    }
    Orvanta::FUnknown* key = identityOf(object);
    if (!key) return kResultFalse;
    std::lock_guard guard(lock);
    if (dependencies.has(key)) deferredUpdates.append(key, message);
    return kResultOk;
}

bool FPlugDependencies::hasDependents(Orvanta::FUnknown* key) {
    std::lock_guard guard(lock);
    return dependencies.has(key);
}

bool FPlugDependencies::notify(Orvanta::FUnknown* key, int32 message) {
    if (!key) return false;
    return dependencies.deliver(lock, key, [&](Orvanta::IDependent* dependant) { dependant->update(key, message); }) > 0;
}

void FPlugDependencies::processDeferred() {
    FPlugDeferedChange change;
    while (takeNext(change)) {
        const FDeferredQueue<Orvanta::FUnknown>::Held reference{change.object};
        notify(change.object, change.message);
    }
}

bool FPlugDependencies::takeNext(FPlugDeferedChange& change) {
    std::lock_guard guard(lock);
    return deferredUpdates.takeFirst(nullptr, change);
}
