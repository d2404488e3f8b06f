// The terminator list.
#include "services/fterminator.h"

#include "services/finitializer.h"

CM_DEFINE_CLASS(FTerminator)

FTerminator::FTerminator(FStartupRoutine routine, const char* name) : name(name), routine(routine) {
    FStartupList<FTerminator>::get().push_back(this);
}

FTerminator::~FTerminator() { FStartupList<FTerminator>::remove(this); }

bool FTerminator::runAll() {
    const auto list = FStartupList<FTerminator>::take();
    if (!list) return true;
    if (!FInitializer::haveRun()) return false;
    bool answer = true;
    for (FTerminator* record : *list) answer = record->routine ? record->routine() : true;
    return answer;
}
