// FLoadedEngine: loading the engine component and handing out contexts.
#include "services/floadedengine.h"

namespace {

IScriptEngineSource* engineSource = nullptr;
FLoadedEngineList* globalEngines = nullptr;

Orvanta::IScriptEngine* engineOf(CmObject* component) {
    void* found = nullptr;
    if (component->queryInterface(Orvanta::IScriptEngine::iid.toTUID(), &found) != kResultOk) return nullptr;
    return static_cast<Orvanta::IScriptEngine*>(found);
}

}  // namespace

FLoadedEngine::~FLoadedEngine() {
    if (engine) engine->release();
    if (component) component->decRef();
}

IScriptEngineSource* FLoadedEngine::setSource(IScriptEngineSource* source) {
    IScriptEngineSource* previous = engineSource;
    engineSource = source;
    return previous;
}

FLoadedEngine* FLoadedEngine::load() {
    CmObject* component = engineSource ? engineSource->createComponent(kComponentName) : nullptr;
    if (!component) return nullptr;
    Orvanta::IScriptEngine* engine = engineOf(component);
    if (engine && engine->initialize(engineSource->getHostContext()) == kResultOk)
        return new FLoadedEngine(engine, component);
    if (engine) engine->release();
    component->decRef();
    return nullptr;
}

Orvanta::IScriptEngineContext* FLoadedEngine::getContext(CmLinkedList& engines) {
    auto* first = static_cast<FLoadedEngine*>(engines.at(0));
    if (!first || !first->engine) {
        if (FLoadedEngine* loaded = load(); loaded && !engines.add(loaded)) loaded->release();
        first = static_cast<FLoadedEngine*>(engines.at(0));
    }
    Orvanta::IScriptEngineContext* context = nullptr;
    if (!first || !first->engine || first->engine->createContext(&context) != kResultOk) {
        if (context) context->release();
        return nullptr;
    }
    return context;
}

FLoadedEngineList::FLoadedEngineList() {
    setOwnership(kOwned);
    if (!globalEngines) globalEngines = this;
}

FLoadedEngineList::~FLoadedEngineList() {
    if (globalEngines == this) globalEngines = nullptr;
}

FLoadedEngineList* FLoadedEngineList::getGlobal() { return globalEngines; }
