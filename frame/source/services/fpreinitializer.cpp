// The pre-initialiser list: kept sorted by priority as records arrive.
#include "services/fpreinitializer.h"

#include <algorithm>

FPreInitializer::FPreInitializer(FStartupRoutine routine, const char* name, int32 priority)
    : routine(routine), name(name), priority(priority) {
    auto& list = FStartupList<FPreInitializer>::get();
    // After every record not greater than this one, so equal priorities keep their order.
    const auto place = std::upper_bound(list.begin(), list.end(), this,
                                        [](const FPreInitializer* a, const FPreInitializer* b) {
                                            return a->compare(b) < 0;
                                        });
    list.insert(place, this);
}

int32 FPreInitializer::compare(const CmObject* other) const {
    const auto* that = other && other->isTypeOf(kClassName) ? static_cast<const FPreInitializer*>(other) : nullptr;
    if (!that) return CmObject::compare(other);
    if (priority == that->priority) return 0;
    return priority > that->priority ? 1 : -1;
}

FPreInitializer::~FPreInitializer() { FStartupList<FPreInitializer>::remove(this); }

bool FPreInitializer::runAll() { return FStartupList<FPreInitializer>::runInOrder(); }
