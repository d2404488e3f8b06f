// A script engine for the tests of the script host: a component that offers
// the engine interface, contexts that record what the host asks of them and
// answer as the test scripts them, and a source that hands out components.
#pragma once

#include "base/cmobject.h"
#include "services/floadedengine.h"
#include "services/iscriptengine.h"
#include "services/imemoryallocator.h"

#include <functional>
#include <string>
#include <vector>

// Lives on the test's stack: release only counts.
class FakeEngineContext final : public Orvanta::IScriptEngineContext {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++references; }
    int32 release() override { return --references; }

    void attach(Orvanta::FUnknown* owner) override { attached = owner; }
    Orvanta::FUnknown* getAttached() override { return attached; }
    void setErrorHook(Orvanta::IScriptErrorHook* newHook) override { hook = newHook; }
    void reportError(const char* text) override { reported.emplace_back(text ? text : ""); }
    tresult registerClass(const FScriptClassDescription*) override { return kResultOk; }
    tresult addGlobal(const char*, Orvanta::IScriptObject*) override { return kResultOk; }
    tresult addFunction(const char*, FScriptHostFunction, int32) override { return kResultOk; }
    tresult compile(int32* handle, const char* source, int32 length, const FScriptSource* origin) override {
        ++compileCalls;
        compiledSource.assign(source, size_t(length));
        sourceName = origin && origin->name ? origin->name : "";
        *handle = compileResult == kResultOk ? nextHandle : 0;
        return compileResult;
    }
    tresult run(int32 handle, FScriptResult* result) override {
        ranHandles.push_back(handle);
        gotResult = result != nullptr;
        if (result && answer) answer(*result);
        return runResult;
    }
    void releaseScript(int32 handle) override { releasedHandles.push_back(handle); }
    tresult callFunction(int32, const FScriptArguments*, FScriptResult*) override { return kResultFalse; }

    // Reports an error as the engine would.
    void fail(const FScriptError* error) { hook->onError(error); }

    int32 references = 1;
    Orvanta::FUnknown* attached = nullptr;
    Orvanta::IScriptErrorHook* hook = nullptr;
    std::vector<std::string> reported;

    tresult compileResult = kResultOk;
    int32 nextHandle = 7;
    int32 compileCalls = 0;
    std::string compiledSource;
    std::string sourceName;

    tresult runResult = kResultOk;
    std::function<void(FScriptResult&)> answer;
    std::vector<int32> ranHandles;
    bool gotResult = false;
    std::vector<int32> releasedHandles;
};

// The engine component, made by the source; counts itself out when destroyed.
class FakeEngineComponent : public CmObject, public Orvanta::IScriptEngine {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FakeEngineComponent, CmObject)

public:
    FakeEngineComponent(bool offersEngine, tresult initializeResult, FakeEngineContext* context, int32& destroyed)
        : offersEngine(offersEngine), initializeResult(initializeResult), context(context), destroyed(destroyed) {}
    ~FakeEngineComponent() override { ++destroyed; }

    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (offersEngine && Orvanta::IScriptEngine::iid.matches(id)) {
            addRef();
            *obj = static_cast<Orvanta::IScriptEngine*>(this);
            return kResultOk;
        }
        return CmObject::queryInterface(id, obj);
    }
    CM_DELEGATE_REFCOUNT(CmObject)

    tresult initialize(Orvanta::FUnknown* hostContext) override {
        initializedWith = hostContext;
        return initializeResult;
    }
    tresult createContext(Orvanta::IScriptEngineContext** out) override {
        if (!context) return kResultFalse;
        context->addRef();
        *out = context;
        return kResultOk;
    }

    Orvanta::FUnknown* initializedWith = nullptr;

private:
    bool offersEngine;
    tresult initializeResult;
    FakeEngineContext* context;
    int32& destroyed;
};

// Hands out one component per request, answering initialisation with the
// next scripted result (success once they run out).
class FakeEngineSource : public IScriptEngineSource {
public:
    FakeEngineSource() : previous(FLoadedEngine::setSource(this)) {}
    ~FakeEngineSource() override { FLoadedEngine::setSource(previous); }

    CmObject* createComponent(const char* className) override {
        requestedNames.emplace_back(className);
        if (!offersComponent) return nullptr;
        const tresult result = initializeResults.empty() ? kResultOk : initializeResults.front();
        if (!initializeResults.empty()) initializeResults.erase(initializeResults.begin());
        lastComponent = new FakeEngineComponent(offersEngine, result, context, destroyed);
        return lastComponent;
    }
    Orvanta::FUnknown* getHostContext() override { return hostContext; }

    bool offersComponent = true;
    bool offersEngine = true;
    std::vector<tresult> initializeResults;
    FakeEngineContext* context = nullptr;
    Orvanta::FUnknown* hostContext = nullptr;

    std::vector<std::string> requestedNames;
    FakeEngineComponent* lastComponent = nullptr;
    int32 destroyed = 0;

private:
    IScriptEngineSource* previous;
};
