// FModuleBase, what every kind of plug-in module shares: where it lies, its
// bundle while the code is loaded, and how many users keep it loaded.
//
// Loading follows a fixed protocol: the bundle's code is loaded, its
// bundleEntry is called with the bundle, then loadFactory obtains what the
// module offers. A bundle without bundleEntry is closed again at once. Unloading
// releases the factory, calls bundleExit when the bundle exports it (bundleEntry
// has run by then) and closes the code. A module is unloaded when its last
// user goes, unless it is resident.
//
// Modules belong to the main thread; the use count is not locked.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"

#include <memory>

class FPath;

namespace plat::modules {
class Bundle;
}

class FModuleBase : public CmObject {
    CM_DECLARE_CLASS(FModuleBase, CmObject)

public:
    // Bits of the module flags.
    static constexpr uint32 kResident = 1;  // never unloaded by releaseUse

    FModuleBase() = default;
    // Keeps its own copy of path (none for null).
    explicit FModuleBase(FPath* path);
    // The path and flags; never the loaded code or the users.
    FModuleBase(const FModuleBase& other);
    FModuleBase& operator=(const FModuleBase&) = delete;
    ~FModuleBase() override;

    // Another module with an equal path.
    bool isEqual(const CmObject* other) const override;

    // [main-thread] Answers the new count.
    virtual int32 addUse();
    // [main-thread] Answers the count left (never below 0); at 0 the module
    // is unloaded unless it is resident.
    virtual int32 releaseUse();
    // The path's name without its extension; empty without a path.
    virtual void getName(Orvanta::String& out) const;
    // [main-thread] True when the code is loaded and loadFactory succeeded.
    virtual bool load();
    // [main-thread] Nothing while the code is not loaded.
    virtual void unload();
    // What the kind of module obtains from loaded code; true here.
    virtual bool loadFactory() { return true; }
    virtual void releaseFactory() {}

    // [main-thread] The exported function of the loaded code, or null.
    void* getFunction(const char* name) const;

    FPath* getPath() const { return path; }
    bool isLoaded() const { return bundle != nullptr; }
    int32 getUseCount() const { return useCount; }
    uint32 getModuleFlags() const { return moduleFlags; }
    void setModuleFlags(uint32 flags) { moduleFlags = flags; }

private:
    bool loadBundle();

    FPath* path = nullptr;
    std::shared_ptr<plat::modules::Bundle> bundle;
    int32 useCount = 0;
    uint32 moduleFlags = 0;
};
