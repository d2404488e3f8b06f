// FNApplicationPath, the native path of another application that the program
// starts on the user's request (the external-application launcher). It
// remembers the process it started, so that a second request does not start
// a second copy while the first still runs.
#pragma once

#include "files/fnpath.h"

class FNApplicationPath : public FNPath {
    CM_DECLARE_CLASS_NO_RECORD(FNApplicationPath, FNPath)

public:
    FNApplicationPath() : FNPath(kFile) {}
    // The path only; no process is remembered.
    explicit FNApplicationPath(const FNPath& path) : FNPath(path) {}
    FNApplicationPath(const FNApplicationPath& other) : FNPath(other) {}
    FNApplicationPath& operator=(const FNApplicationPath&) = delete;

    // [main-thread] Starts the application unless the process it started last
    // still runs. 0 when it was started; EALREADY when it runs (bringing
    // another program to the front is not possible here); else the system's
    // error number (ENOENT when nothing is at the path).
    int32 activateOrLaunch();
    // The process last started, 0 before.
    int32 getProcessId() const { return processId; }

private:
    int32 processId = 0;
};
