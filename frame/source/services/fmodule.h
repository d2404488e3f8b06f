// FModule, a plug-in module of version-3 components: its loaded code offers a
// plug-in factory (GetPluginFactory), and the factory's own description is
// kept, either read from the factory or restored from the class cache, so that
// the module's components can describe themselves without loading it.
#pragma once

#include "services/fmodulebase.h"
#include "services/ipluginfactory.h"

class FModule : public FModuleBase {
    CM_DECLARE_CLASS(FModule, FModuleBase)

public:
    FModule() = default;
    explicit FModule(FPath* path) : FModuleBase(path) {}
    // The path, flags and factory description; never the factory.
    FModule(const FModule& other) : FModuleBase(other), factoryInfo(other.factoryInfo) {}
    ~FModule() override;

    // [main-thread] Asks GetPluginFactory; true when it answered a factory.
    bool loadFactory() override;
    // [main-thread]
    void releaseFactory() override;

    // [main-thread] The factory, loading the module first when load is set and
    // there is none; null when the module cannot be loaded. No reference added.
    Orvanta::IPluginFactory* getFactory(bool load);

    // Copies info with every text cut to fit its field; the flag kStayLoaded
    // makes the module resident.
    void setFactoryInfo(const Orvanta::PluginFactoryInfo& info);
    const Orvanta::PluginFactoryInfo& getFactoryInfo() const { return factoryInfo; }

protected:
    Orvanta::IPluginFactory* factory = nullptr;

private:
    Orvanta::PluginFactoryInfo factoryInfo{};
};
