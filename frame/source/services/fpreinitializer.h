// FPreInitializer: a start-up routine that runs early in the application's
// start-up, before the initialisers, in ascending priority; records of equal
// priority run in the order they were registered. A unit declares one as a
// static object:
//
//     static FPreInitializer zlib(&registerZlib, "PZlibCompressor", 0);
#pragma once

#include "base/cmobject.h"
#include "services/fstartuplist.h"

class FPreInitializer : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FPreInitializer, CmObject)

public:
    // [start-up] Inserts the record into the pre-initialiser list by priority.
    FPreInitializer(FStartupRoutine routine, const char* name, int32 priority);
    // A copy carries the fields and is in no list.
    FPreInitializer(const FPreInitializer& other) = default;
    // Takes the record out of the list when it is still there.
    ~FPreInitializer() override;

    // Against another pre-initialiser: by priority; else as CmObject.
    int32 compare(const CmObject* other) const override;

    // [main-thread] Runs the list in order and deletes it; the first routine
    // that answers false stops the run. True when the list is empty or absent.
    static bool runAll();

    FStartupRoutine routine;
    const char* name;
    int32 priority;
};
