// The process-wide count of live objects handed to plug-ins through
// interfaces: each such object adds one when it is made and removes one when
// it goes. A count above 0 once every plug-in has been unloaded shows an
// object that crossed a module boundary and was never released.
#pragma once

#include "base/ftypes.h"

// [any-thread]
void incrementInterfaceObjectCount();
// [any-thread]
void decrementInterfaceObjectCount();
// [any-thread]
int32 getInterfaceObjectCount();
