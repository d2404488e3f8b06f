// CPluginFactory: the factory a plug-in bundle hands the host from its
// GetPluginFactory entry point. The bundle describes itself once (the factory
// record) and registers each class it makes with a creation function; the
// host reads the records back and creates objects by class identifier.
//
// It stands on the interface headers alone, so that a bundle compiles it in
// without the rest of the base library. Used from the host's main thread.
#pragma once

#include "services/ipluginfactory.h"

namespace Orvanta {

class CPluginFactory : public IPluginFactory2 {
public:
    // Makes an object of a class with one reference for the caller; null on failure.
    using CreateFunction = FUnknown* (*)(void* context);

    explicit CPluginFactory(const PluginFactoryInfo& info);
    CPluginFactory(const CPluginFactory&) = delete;
    CPluginFactory& operator=(const CPluginFactory&) = delete;

    // [main-thread] Appends the class; false for a null record or function,
    // or when no memory could be had.
    bool registerClass(const PluginClassInfo2* info, CreateFunction create, void* context);

    tresult queryInterface(const TUID id, void** obj) override;
    int32 addRef() override;
    int32 release() override;

    tresult getFactoryInfo(PluginFactoryInfo* info) override;
    int32 countClasses() override;
    tresult getClassInfo(int32 index, PluginClassInfo* info) override;
    tresult createInstance(const TUID classId, const TUID interfaceId, void** object) override;
    tresult getClassInfo2(int32 index, PluginClassInfo2* info) override;

protected:
    // Frees the class list and forgets the bundle's kept factory when it is this one.
    virtual ~CPluginFactory();

private:
    struct ClassEntry {
        PluginClassInfo2 info;
        CreateFunction create;
        void* context;
    };
    static constexpr int32 kGrowth = 10;

    const ClassEntry* entryAt(int32 index) const;

    PluginFactoryInfo factoryInfo;
    ClassEntry* classes = nullptr;
    int32 classCount = 0;
    int32 capacity = 0;
    int32 references = 1;
};

// The factory the bundle keeps, made by its first GetPluginFactory call.
extern CPluginFactory* gPluginFactory;

}  // namespace Orvanta
