// The interfaces between the host and a script engine. The engine is an
// outside component (class name "ScriptEngine") that the program does not
// ship; any component offering these operations serves. The host creates it,
// queries Orvanta::IScriptEngine, initialises it with the host context and
// asks it for contexts, in which scripts are compiled and run.
//
// Records crossing the boundary use natural 64-bit layouts with real pointer
// fields. Values cross as FVariantValue records; besides the usual type bits
// the engine may set the two below.
#pragma once

#include "services/iscriptobject.h"

namespace Orvanta {
class IMemoryAllocator;
}

// FVariantValue type bits that only the script engine sets.
// The text was allocated through the record's allocator, which frees it.
inline constexpr uint16 kScriptAllocated = 256;
// The integer value is a function handle of the engine.
inline constexpr uint16 kScriptFunction = 512;

// Where the source of a compiled script comes from.
struct FScriptSource {
    int32 size = sizeof(FScriptSource);
    const char* name = nullptr;
    int32 flags = 0;
};

// What the engine reports of an error; a missing text is null.
struct FScriptError {
    // 0 when the error has no number.
    int32 errorNumber = 0;
    const char* offendingText = nullptr;
    const char* sourceName = nullptr;
    int32 line = 0;
    const char* message = nullptr;
};

// A value the engine hands back, with the allocator through which it
// allocates a text it hands over (kScriptAllocated).
struct FScriptResult {
    FVariantValue value;
    Orvanta::IMemoryAllocator* allocator = nullptr;
};

// A host function that scripts may call.
using FScriptHostFunction = tresult (*)(const FScriptArguments& arguments, FVariantValue& result);

namespace Orvanta {

class IScriptErrorHook : public FUnknown {
public:
    // [any-thread] The engine reports a compile or run error; null is ignored.
    virtual void onError(const FScriptError* error) = 0;

protected:
    ~IScriptErrorHook() = default;
};

class IScriptEngineContext : public FUnknown {
public:
    // [main-thread] Records the host object that owns the context (null: none).
    virtual void attach(FUnknown* owner) = 0;
    // [main-thread] The object recorded by attach; no reference added.
    virtual FUnknown* getAttached() = 0;
    // [main-thread] Where errors go (null: nowhere). The context takes no reference.
    virtual void setErrorHook(IScriptErrorHook* hook) = 0;
    // [main-thread] Reports an error of a host operation to the running script.
    virtual void reportError(const char* text) = 0;
    // [main-thread] Lets scripts create objects of the class; the description is static.
    virtual tresult registerClass(const FScriptClassDescription* description) = 0;
    // [main-thread] Publishes an object under a global name; the context holds a reference.
    virtual tresult addGlobal(const char* name, IScriptObject* object) = 0;
    // [main-thread]
    virtual tresult addFunction(const char* name, FScriptHostFunction function, int32 argumentCount) = 0;
    // [main-thread] Compiles length bytes of source; on success *handle is non-zero.
    virtual tresult compile(int32* handle, const char* source, int32 length, const FScriptSource* origin) = 0;
    // [main-thread] Runs a compiled script; result may be null.
    virtual tresult run(int32 handle, FScriptResult* result) = 0;
    // [main-thread]
    virtual void releaseScript(int32 handle) = 0;
    // [main-thread] Calls a script function by its handle; arguments may be null.
    virtual tresult callFunction(int32 function, const FScriptArguments* arguments, FScriptResult* result) = 0;

protected:
    ~IScriptEngineContext() = default;
};

class IScriptEngine : public FUnknown {
public:
    static constexpr FUID iid{0xFA57B748, 0x74B14BD8, 0x9E19D58E, 0x8F047380};

    // [main-thread] kResultOk when the engine is ready.
    virtual tresult initialize(FUnknown* hostContext) = 0;
    // [main-thread] A new context in *context, one reference for the caller.
    virtual tresult createContext(IScriptEngineContext** context) = 0;

protected:
    ~IScriptEngine() = default;
};

}  // namespace Orvanta
