// The host-class list and the list of deferred start-up functions. Both are
// filled during static initialisation, whose order between units is undefined,
// so neither depends on a constructor having run: the host-class list is made on
// first use and the start-up list is two constant-initialised pointers.
#include "storage/hostclasses.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

struct HostClass {
    Orvanta::FUID classId;
    FHostClasses::CreateFunction create;
};

constinit std::mutex gHostClassLock;
constinit std::vector<HostClass>* gHostClasses = nullptr;

constinit FDeferredRegistrar* gFirstDeferred = nullptr;
constinit FDeferredRegistrar* gLastDeferred = nullptr;

}  // namespace

void FHostClasses::registerClass(const Orvanta::TUID classId, CreateFunction create) {
    std::lock_guard lock(gHostClassLock);
    if (!gHostClasses) gHostClasses = new std::vector<HostClass>;
    gHostClasses->push_back({Orvanta::FUID(classId), create});
}

Orvanta::FUnknown* FHostClasses::createObject(const Orvanta::TUID classId) {
    CreateFunction create = nullptr;
    {
        std::lock_guard lock(gHostClassLock);
        if (!gHostClasses) return nullptr;
        for (const HostClass& entry : *gHostClasses) {
            if (entry.classId.matches(classId)) {
                create = entry.create;
                break;
            }
        }
    }
    // Outside the lock: a create function may itself make host objects.
    return create ? create() : nullptr;
}

FDeferredRegistrar::FDeferredRegistrar(Function function) { addDeferredStartupFunction(*this, function); }

void addDeferredStartupFunction(FDeferredRegistrar& registrar, FDeferredRegistrar::Function function) {
    const bool listed = registrar.next || &registrar == gLastDeferred;
    if (listed) return;
    registrar.function = function;
    if (gLastDeferred) {
        gLastDeferred->next = &registrar;
    } else {
        gFirstDeferred = &registrar;
    }
    gLastDeferred = &registrar;
}

void runDeferredStartupFunctions() {
    FDeferredRegistrar* registrar = std::exchange(gFirstDeferred, nullptr);
    gLastDeferred = nullptr;
    while (registrar) {
        FDeferredRegistrar* next = std::exchange(registrar->next, nullptr);
        if (registrar->function) registrar->function();
        registrar = next;
    }
}
