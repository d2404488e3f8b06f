// What a plug-in module offers the host: the three entry points its code
// exports, the factory that makes its classes, and the fixed records in which
// the factory describes itself and each class.
//
// Loading a module: the host loads its code, calls bundleEntry with the
// host's bundle object, then asks GetPluginFactory for the factory (held with
// the reference that call returned). Unloading: the factory is released, then
// bundleExit is called when it is exported, then the code is closed.
//
// Texts in the records are zero-terminated within their fields. A host that
// reads them from a module never trusts that: it bounds every read by the
// field's size.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

// The factory's own description.
struct PluginFactoryInfo {
    // Bits of flags.
    static constexpr int32 kDiscardableClasses = 1;  // the class list is not to be cached
    static constexpr int32 kStayLoaded = 8;          // never unload the module once loaded

    char vendor[64];
    char url[256];
    char email[128];
    int32 flags;
};
static_assert(sizeof(PluginFactoryInfo) == 452, "the factory record keeps its exchanged size");

// The first four fields of a class's description, as every factory gives them.
struct PluginClassInfo {
    static constexpr int32 kManyInstances = 0x7FFFFFFF;

    TUID classId;
    int32 cardinality;
    char category[32];
    char name[64];
};
static_assert(sizeof(PluginClassInfo) == 116, "the short class record keeps its exchanged size");

// The whole description, as factories with the second interface give it.
struct PluginClassInfo2 {
    TUID classId;
    int32 cardinality;
    char category[32];
    char name[64];
    uint32 classFlags;
    char subCategories[128];
    char vendor[64];
    char version[64];
    char sdkVersion[64];
};
static_assert(sizeof(PluginClassInfo2) == 440, "the class record keeps its exchanged size");

class IPluginFactory : public FUnknown {
public:
    static constexpr FUID iid{0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F};
    static constexpr tresult kInvalidArgument = 2;

    // [main-thread] Fills info; kResultOk on success.
    virtual tresult getFactoryInfo(PluginFactoryInfo* info) = 0;
    // [main-thread] How many classes the factory makes.
    virtual int32 countClasses() = 0;
    // [main-thread] Fills info for the class at index; kResultOk on success,
    // kInvalidArgument for a bad index or a null record.
    virtual tresult getClassInfo(int32 index, PluginClassInfo* info) = 0;
    // [main-thread] A new object of the class with the interface interfaceId,
    // one reference for the caller, in *object; kResultOk on success, null in
    // *object otherwise.
    virtual tresult createInstance(const TUID classId, const TUID interfaceId, void** object) = 0;

protected:
    ~IPluginFactory() = default;
};

class IPluginFactory2 : public IPluginFactory {
public:
    static constexpr FUID iid{0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB};

    // [main-thread] Fills the whole description of the class at index.
    virtual tresult getClassInfo2(int32 index, PluginClassInfo2* info) = 0;

protected:
    ~IPluginFactory2() = default;
};

// The entry points, exported by these names with C linkage.
inline constexpr const char* kBundleEntryName = "bundleEntry";
inline constexpr const char* kGetFactoryName = "GetPluginFactory";
inline constexpr const char* kBundleExitName = "bundleExit";

// [main-thread] bundleRef is the host's bundle object, valid until bundleExit.
using BundleEntryFunction = bool (*)(void* bundleRef);
// [main-thread] The factory with one reference for the host, or null.
using GetFactoryFunction = IPluginFactory* (*)();
// [main-thread]
using BundleExitFunction = bool (*)();

}  // namespace Orvanta
