// FDependencies: the one manager, made by the static initialisers and
// registered with CmObject for the life of the process.
#include "services/fdependencies.h"

#include "services/fplugdependencies.h"

#include <atomic>

namespace {

constinit std::atomic<FDependencies*> gManager{nullptr};

}  // namespace

CM_DEFINE_ABSTRACT_CLASS(FDependencies)

FDependencies FDependencies::theManager;

FDependencies::FDependencies() {
    gManager.store(this, std::memory_order_release);
    CmObject::setDependencyManager(this);
}

FDependencies::~FDependencies() {
    if (CmObject::getDependencyManager() == this) CmObject::setDependencyManager(nullptr);
    gManager.store(nullptr, std::memory_order_release);
    // Objects freed here find no manager any more and do their local part only.
    FDeferredQueue<CmObject>::Released released;
    std::lock_guard guard(lock);
    deferredChanges.removeAll(nullptr, released);
}

FDependencies* FDependencies::instance() { return gManager.load(std::memory_order_acquire); }

bool FDependencies::addDependent(CmObject* object, CmObject* dependant) {
    if (!object || !dependant) return false;
    std::lock_guard guard(lock);
    return dependencies.add(object, dependant);
}

bool FDependencies::removeDependent(CmObject* object, CmObject* dependant) {
    if (!object && !dependant) return false;
    FDeferredQueue<CmObject>::Released released;
    std::lock_guard guard(lock);
    dependencies.forget(object, dependant);
    dependencies.remove(object, dependant, false);
    if (object && (!dependant || !dependencies.has(object))) deferredChanges.removeAll(object, released);
    return true;
}

bool FDependencies::changed(CmObject* object, int32 message) {
    if (!object) return false;
    bool told = dependencies.deliver(lock, object, [&](CmObject* dependant) { dependant->update(object, message); }) > 0;
    if (FPlugDependencies* plug = FPlugDependencies::existing()) told = plug->notify(object, message) || told;
    return told;
}

void FDependencies::deferChanged(CmObject* object, int32 message) {
    if (!object) return;
    {
        std::lock_guard guard(lock);
        if (dependencies.has(object) || hasPlugDependents(object)) {
            // An object already on its way out (count 0) is not queued: nobody could hold it.
            if (object->getRefCount() > 0) deferredChanges.append(object, message);
            return;
        }
    }
    object->onChanged();
}

void FDependencies::cancelDeferredChanges(CmObject* object) {
    if (!object) return;
    FDeferredQueue<CmObject>::Released released;
    std::lock_guard guard(lock);
    deferredChanges.removeAll(object, released);
}

void FDependencies::processDeferredChanges(CmObject* object) {
    // Changes of objects whose delivery runs further up this stack (or on
    // another thread) go back to the queue for a later flush, also when a
    // dependant throws.
    struct Aside {
        FDependencies& manager;
        std::vector<DeferedChange> changes;
        ~Aside() { manager.putBack(changes); }
    } aside{*this, {}};
    DeferedChange change;
    bool busy = false;
    while (takeNext(object, change, busy)) {
        if (busy)
            aside.changes.push_back(change);
        else
            tell(change);
    }
    if (!object) {
        if (FPlugDependencies* plug = FPlugDependencies::existing()) plug->processDeferred();
    }
}

bool FDependencies::takeNext(CmObject* object, DeferedChange& change, bool& busy) {
    std::lock_guard guard(lock);
    if (!deferredChanges.takeFirst(object, change)) return false;
    busy = dependencies.isDelivering(change.object);
    return true;
}

void FDependencies::tell(const DeferedChange& change) {
    const FDeferredQueue<CmObject>::Held reference{change.object};
    if (changed(change.object, change.message)) change.object->onChanged();
}

void FDependencies::putBack(const std::vector<DeferedChange>& aside) {
    if (aside.empty()) return;
    FDeferredQueue<CmObject>::Released released;
    std::lock_guard guard(lock);
    for (const DeferedChange& change : aside) deferredChanges.putBack(change, released);
}

bool FDependencies::hasPlugDependents(CmObject* object) const {
    FPlugDependencies* plug = FPlugDependencies::existing();
    return plug && plug->hasDependents(object);
}
