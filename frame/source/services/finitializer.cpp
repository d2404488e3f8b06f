// The initialiser list, run in passes: a record whose prerequisite has not run
// yet waits for the next pass; when a pass runs nothing, the waiting records
// run in one last pass that ignores prerequisites.
#include "services/finitializer.h"

#include <cstring>

namespace {

bool initializersRan = false;

using List = FStartupList<FInitializer>::List;

bool hasRun(const List& done, const char* name) {
    for (const FInitializer* record : done) {
        if (record->name && std::strcmp(record->name, name) == 0) return true;
    }
    return false;
}

// One pass over pending; records that must wait go to deferred.
bool runPass(const List& pending, bool ignorePrerequisites, List& done, List& deferred) {
    for (FInitializer* record : pending) {
        if (record->prerequisite && !ignorePrerequisites && !hasRun(done, record->prerequisite)) {
            deferred.push_back(record);
            continue;
        }
        if (record->routine && !record->routine()) return false;
        done.push_back(record);
    }
    return true;
}

}  // namespace

CM_DEFINE_CLASS(FInitializer)

FInitializer::FInitializer(FStartupRoutine routine, const char* name, const char* prerequisite, bool listed)
    : name(name), prerequisite(prerequisite), routine(routine) {
    if (listed) FStartupList<FInitializer>::get().push_back(this);
}

FInitializer::~FInitializer() { FStartupList<FInitializer>::remove(this); }

bool FInitializer::runAll() {
    initializersRan = true;
    const auto list = FStartupList<FInitializer>::take();
    if (!list) return true;
    List pending = *list;
    List done;
    bool ignorePrerequisites = false;
    while (!pending.empty()) {
        List deferred;
        if (!runPass(pending, ignorePrerequisites, done, deferred)) return false;
        // Nothing ran: the rest wait for names that never come.
        ignorePrerequisites = deferred.size() == pending.size();
        pending = std::move(deferred);
    }
    return true;
}

bool FInitializer::haveRun() { return initializersRan; }
