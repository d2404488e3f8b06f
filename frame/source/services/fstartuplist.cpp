// Discarding the start-up lists after a failed start.
#include "services/fstartuplist.h"

#include "services/finitializer.h"
#include "services/fpostinitializer.h"
#include "services/fpreinitializer.h"
#include "services/fterminator.h"

void discardStartupLists() {
    FStartupList<FPreInitializer>::discard();
    FStartupList<FInitializer>::discard();
    FStartupList<FPostInitializer>::discard();
    FStartupList<FTerminator>::discard();
}
