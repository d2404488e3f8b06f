// FTerminator: a named shut-down routine, run when the application's
// controller goes at exit, but only when the initialisers ran:
//
//     static FTerminator plugDependencies(&FPlugDependencies::destroyInstance, "FPlugDependencies");
#pragma once

#include "base/cmobject.h"
#include "services/fstartuplist.h"

class FTerminator : public CmObject {
    CM_DECLARE_CLASS(FTerminator, CmObject)

public:
    // A record that is in no list (made by class name).
    FTerminator() : name(nullptr), routine(nullptr) {}
    // [start-up] Appends the record to the terminator list.
    FTerminator(FStartupRoutine routine, const char* name);
    // A copy carries the fields and is in no list.
    FTerminator(const FTerminator& other) = default;
    // Takes the record out of the list when it is still there.
    ~FTerminator() override;

    // [main-thread] Calls every routine in order whatever each answers, and
    // answers the last answer (true for an empty or absent list). When the
    // initialisers never ran, no routine runs and the answer is false. The
    // list is deleted either way.
    static bool runAll();

    const char* name;
    FStartupRoutine routine;
};
