// FPluginComponent describes a class of a plug-in module. Its fields come from
// the factory's class description (or the module's cache entry); its vendor,
// web and mail addresses are the class's own vendor or else the factory's.
//
// Instances come from the module's factory, which loads the module when it is
// not loaded yet. createInstance hands the plug-in object out inside a
// CmDelegatingUnknown that keeps the module in use while it lives, unless a
// registered wrapper turns it into a host object. createPluginInstance without
// delegation hands out the plug-in object itself, which cannot keep its module
// in use: the module then stays loaded for the rest of the run.
#pragma once

#include "services/fcomponentdescription.h"
#include "services/ipluginfactory.h"

class CmDelegatingUnknown;
class FModule;
class FNPath;

class FPluginComponent : public FComponentDescription {
    CM_DECLARE_CLASS_NO_RECORD(FPluginComponent, FComponentDescription)

public:
    // module is not retained: the module manager keeps it as long as the description.
    FPluginComponent(FModule* module, const Orvanta::PluginClassInfo2& info);
    // The same module and a copy of the path.
    FPluginComponent(const FPluginComponent& other);
    FPluginComponent& operator=(const FPluginComponent&) = delete;
    ~FPluginComponent() override;

    // The class's own vendor, else the factory's.
    const char* getVendor() const override;
    // Empty when the class names its own vendor, else the factory's.
    const char* getUrl() const override;
    const char* getEmail() const override;
    // The class's own file when it has one, else the module's.
    const FPath* getPath() const override;
    // [main-thread] context is not used. Null when the component is switched
    // off, the module or factory fails, or every wrapper that applies refuses.
    CmObject* createInstance(CmObject* context) override;
    // [main-thread] The plug-in object (delegating false) or a new
    // CmDelegatingUnknown holding it and a use of the module (true); one
    // reference for the caller. No wrapper is asked.
    virtual Orvanta::FUnknown* createPluginInstance(bool delegating);

    // Takes over the caller's reference; for a class whose file is not its module's.
    void setPath(FNPath* classPath);
    FModule* getModule() const { return module; }

private:
    // A new plug-in object of the class, or null.
    Orvanta::FUnknown* createPluginObject();
    CmObject* applyWrappers(CmDelegatingUnknown* instance);

    FModule* module;
    FNPath* path = nullptr;
    FString vendor;
};
