// FScriptContext, the host's side of an engine context: scripts are compiled
// in it, and the engine's error reports reach it and go to its console. It
// owns one reference to the engine context and installs itself there as the
// error hook and the attached owner for as long as it lives.
//
// Scripts are compiled and run on the main thread; error reports may come from
// any thread and reach the console through its deferred write.
#pragma once

#include "base/cmobject.h"
#include "services/iscriptengine.h"

class FConsole;

class FScriptContext : public CmObject, public Orvanta::IScriptErrorHook {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FScriptContext, CmObject)

public:
    // Format of an error report: source name, line, error number, offending
    // text, message.
    static constexpr const char* kErrorFormat = "%s(%d): Error %s: '%s' %s\n";

    // Takes over the caller's reference to context.
    explicit FScriptContext(Orvanta::IScriptEngineContext* context);
    FScriptContext(const FScriptContext&) = delete;
    FScriptContext& operator=(const FScriptContext&) = delete;
    // Detaches from the engine context, then releases it and the console.
    ~FScriptContext() override;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override { return CmObject::queryInterface(id, obj); }
    CM_DELEGATE_REFCOUNT(CmObject)

    // [main-thread] Holds a reference to console (null: none); error reports go there.
    void setConsole(FConsole* console);
    FConsole* getConsole() const { return console; }
    Orvanta::IScriptEngineContext* getEngineContext() const { return engineContext; }

    // [main-thread] The handle of the compiled script; 0 for a null or empty
    // source or when compiling fails. A negative length means up to the
    // terminating zero. sourceName names the source in error reports.
    int32 compile(const char* source, int32 length, const char* sourceName);

    // [any-thread] Writes the report to the console, when there is one.
    void onError(const FScriptError* error) override;

private:
    Orvanta::IScriptEngineContext* engineContext;
    FConsole* console = nullptr;
};
