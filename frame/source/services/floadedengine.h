// The script engines the host has loaded. The engine is a component found by
// its class name "ScriptEngine"; it is created the first time a script
// context is asked for and stays loaded in the engine list until the list
// goes. Without an engine no context exists and every script feature is
// inactive.
//
// Everything here belongs to the main thread.
#pragma once

#include "base/cmlinkedlist.h"
#include "services/iscriptengine.h"

// How the host reaches the engine component: the component registry creates
// components by class name, and the plug-in host owns the context engines are
// initialised with. Installed at start-up; while there is none, no engine loads.
class IScriptEngineSource {
public:
    virtual ~IScriptEngineSource() = default;

    // [main-thread] A new component of className, one reference for the
    // caller; null when there is none.
    virtual CmObject* createComponent(const char* className) = 0;
    // [main-thread] The context handed to the engine's initialize; no reference given.
    virtual Orvanta::FUnknown* getHostContext() = 0;
};

// An engine and the component it came from.
class FLoadedEngine : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FLoadedEngine, CmObject)

public:
    static constexpr const char* kComponentName = "ScriptEngine";

    // Takes over one reference to each.
    FLoadedEngine(Orvanta::IScriptEngine* engine, CmObject* component) : engine(engine), component(component) {}
    FLoadedEngine(const FLoadedEngine&) = delete;
    FLoadedEngine& operator=(const FLoadedEngine&) = delete;
    ~FLoadedEngine() override;

    // [main-thread] A new engine context from the list's first engine, one
    // reference for the caller. When the list has no engine, the component is
    // created and its engine initialised and appended first; null when any of
    // this fails (a later call tries again).
    static Orvanta::IScriptEngineContext* getContext(CmLinkedList& engines);

    // [main-thread] Installs where engines come from (null: nowhere); answers
    // the source installed before. The caller keeps the source alive.
    static IScriptEngineSource* setSource(IScriptEngineSource* source);

    Orvanta::IScriptEngine* getEngine() const { return engine; }

private:
    // Creates and initialises the engine component; null when that fails.
    static FLoadedEngine* load();

    Orvanta::IScriptEngine* engine;
    CmObject* component;
};

// The process-wide list of loaded engines: the first list made becomes the
// global one until it is destroyed. It owns its entries.
class FLoadedEngineList : public CmLinkedList {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FLoadedEngineList, CmLinkedList)

public:
    FLoadedEngineList();
    FLoadedEngineList(const FLoadedEngineList&) = delete;
    FLoadedEngineList& operator=(const FLoadedEngineList&) = delete;
    ~FLoadedEngineList() override;

    // [main-thread] The global list; null while there is none.
    static FLoadedEngineList* getGlobal();
};
