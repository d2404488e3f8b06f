// FScript, a script compiled once in a script context and run any number of
// times. It holds its context, so the context outlives its scripts, and
// releases its engine handle when it goes.
#pragma once

#include "base/cmobject.h"

class CmVariant;
class FScriptContext;

class FScript : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FScript, CmObject)

public:
    // Holds handle (0: none) and a reference to context.
    FScript(int32 handle, FScriptContext* context);
    FScript(const FScript&) = delete;
    FScript& operator=(const FScript&) = delete;
    ~FScript() override;

    // [main-thread] Runs the script; with a result, the value the script gives
    // back is assigned to it. False, result unchanged, when the engine reports
    // a failure.
    bool run(CmVariant* result);

    int32 getHandle() const { return handle; }
    FScriptContext* getContext() const { return context; }

private:
    int32 handle;
    FScriptContext* context;
};
