// The post-initialiser list.
#include "services/fpostinitializer.h"

FPostInitializer::FPostInitializer(FStartupRoutine routine, const char* name) : routine(routine), name(name) {
    FStartupList<FPostInitializer>::get().push_back(this);
}

FPostInitializer::~FPostInitializer() { FStartupList<FPostInitializer>::remove(this); }

bool FPostInitializer::runAll() { return FStartupList<FPostInitializer>::runInOrder(); }
