// The component registry as plug-ins see it, the optional interface by which
// a module's factory tells where each of its classes lives, and the hook by
// which other units follow the registration of plug-in classes.
#pragma once

#include "services/ipluginfactory.h"

class FDefaults;
class FModule;

namespace Orvanta {

class IComponentFactory : public FUnknown {
public:
    static constexpr FUID iid{0x7EA3DDA1, 0x07904977, 0x97A48588, 0xC1B71185};

    // [main-thread] The number of components of the category.
    virtual int32 countComponents(const char* category) = 0;
    // [main-thread] The name of the index-th component of the category (owned
    // by the registry), null when there is none.
    virtual const char* getComponentName(const char* category, int32 index) = 0;
    // [main-thread] The plug-in object of the named plug-in component, one
    // reference for the caller; null for any other component or on failure.
    virtual FUnknown* createPluginInstance(const char* category, const char* name) = 0;
    // [main-thread] Releases object once.
    virtual tresult releaseInstance(FUnknown* object) = 0;
    // [main-thread] Registers the classes of the factory of an already loaded
    // module; classLocationProvider may be null. kResultOk, or 2 when no module
    // of the registry holds this factory.
    virtual tresult registerFactory(IPluginFactory* factory, FUnknown* classLocationProvider) = 0;

protected:
    ~IComponentFactory() = default;
};

// Asked for the file and the location text of each class of a factory that
// makes classes out of several files.
class IClassLocationProvider : public FUnknown {
public:
    static constexpr FUID iid{0x7EFBD19A, 0xFA594BE2, 0xABB4325E, 0x694E2F63};
    static constexpr int32 kBufferSize = 1024;

    // [never called] Two slots that keep the order of the table.
    virtual tresult reserved1() = 0;
    virtual tresult reserved2() = 0;
    // [main-thread] The class's file as a native path into buffer (size bytes);
    // kResultOk when the buffer was filled.
    virtual tresult getClassPath(const PluginClassInfo2* info, char* buffer, int32 size) = 0;
    // [main-thread] A text telling where the class lives, into buffer (size
    // bytes); kResultOk when the buffer was filled.
    virtual tresult getClassLocation(const PluginClassInfo2* info, char* buffer, int32 size) = 0;

protected:
    ~IClassLocationProvider() = default;
};

}  // namespace Orvanta

// Told of every class of a plug-in module that enters the component registry.
// A hook ignores the categories it does not serve; it may keep keys of its own
// in the module's cache entry.
class IPluginInitHook {
public:
    virtual ~IPluginInitHook() = default;

    // [main-thread] The class came from the module's cache entry; the module
    // was not loaded.
    virtual void classRestored(FModule* module, const Orvanta::PluginClassInfo2& info, int32 index,
                               FDefaults* cacheEntry) = 0;
    // [main-thread] The class came from the loaded module's factory.
    virtual void classRegistered(FModule* module, const Orvanta::PluginClassInfo2& info, int32 index,
                                 FDefaults* cacheEntry) = 0;
};
