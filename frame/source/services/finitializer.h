// FInitializer: a named start-up routine that runs once when the application
// starts, after the pre-initialisers. A record may name another initialiser
// that must run first:
//
//     static FInitializer translator(&setUpTranslator, "UTranslator", nullptr);
//     static FInitializer converter(&setUpConverter, "UConverter", "UTranslator");
#pragma once

#include "base/cmobject.h"
#include "services/fstartuplist.h"

class FInitializer : public CmObject {
    CM_DECLARE_CLASS(FInitializer, CmObject)

public:
    // A record that is in no list (made by class name).
    FInitializer() : FInitializer(nullptr, nullptr, nullptr, false) {}
    // [start-up] Appends the record to the initialiser list.
    FInitializer(FStartupRoutine routine, const char* name, const char* prerequisite)
        : FInitializer(routine, name, prerequisite, true) {}
    // A copy carries the fields and is in no list.
    FInitializer(const FInitializer& other) = default;
    // Takes the record out of the list when it is still there.
    ~FInitializer() override;

    // [main-thread] Runs every routine once, each after its prerequisite when
    // that one exists and runs; records whose prerequisite never runs (a
    // missing name, a cycle) run last, in list order. Stops at the first
    // routine that answers false and answers false. Deletes the list.
    static bool runAll();
    // [main-thread] Whether runAll was called.
    static bool haveRun();

    const char* name;
    const char* prerequisite;
    FStartupRoutine routine;

private:
    FInitializer(FStartupRoutine routine, const char* name, const char* prerequisite, bool listed);
};
