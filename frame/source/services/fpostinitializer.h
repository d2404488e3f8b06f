// FPostInitializer: a start-up routine that runs once the main loop is about
// to take its first event, after the initialisers, in registration order:
//
//     static FPostInitializer equaliser(&openEqualiser, "QuzCtrlEQ");
#pragma once

#include "base/cmobject.h"
#include "services/fstartuplist.h"

class FPostInitializer : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FPostInitializer, CmObject)

public:
    // [start-up] Appends the record to the post-initialiser list.
    FPostInitializer(FStartupRoutine routine, const char* name);
    // A copy carries the fields and is in no list.
    FPostInitializer(const FPostInitializer& other) = default;
    ~FPostInitializer() override;

    // [main-thread] Runs the list in order and deletes it; the first routine
    // that answers false stops the run. True when the list is empty or absent.
    static bool runAll();

    FStartupRoutine routine;
    const char* name;
};
