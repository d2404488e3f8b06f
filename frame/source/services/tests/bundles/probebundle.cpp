// A plug-in module for the module tests, built once per variant (PROBE_<name>).
// It logs every call of the host into the file named by LUMORA_PROBE_LOG,
// one line "<variant> <event>", so that tests see what the host did to it.
//
//   Probe        two classes through the second factory interface
//   Twin         the Probe effect's identifier again plus a tool of its own,
//                through the first interface only
//   Resident     one class; the factory asks to stay loaded
//   Discardable  one class; the factory's class list is not to be cached
//   Empty        no classes
//   NoEntry      exports no bundleEntry
//   NullFactory  GetPluginFactory answers null
#include "base/iattributes.h"
#include "services/cpluginfactory.h"
#include "services/tests/bundles/probeids.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Orvanta;

namespace {

void record(const char* event, const char* detail = "") {
    const char* file = std::getenv(probe::kLogVariable);
    if (!file) return;
    if (FILE* out = std::fopen(file, "a")) {
        std::fprintf(out, "%s %s%s%s\n", PROBE_NAME, event, *detail ? " " : "", detail);
        std::fclose(out);
    }
}

template <size_t N>
void copyText(char (&field)[N], const char* text) {
    std::strncpy(field, text, N - 1);
    field[N - 1] = 0;
}

struct ProbeClass {
    FUID id;
    int32 cardinality;
    const char* category;
    const char* name;
    const char* vendor;
    bool persistent;
};

#if defined(PROBE_Probe)
constexpr int32 kFlags = 0;
const std::vector<ProbeClass> kClasses = {
    {probe::kEffectId, PluginClassInfo::kManyInstances, "Audio Module Class", "Probe Effect", "", true},
    {probe::kToolId, 1, "Probe Tools", "Probe Tool", "Tool Maker", false},
};
#elif defined(PROBE_Twin)
constexpr int32 kFlags = 0;
const std::vector<ProbeClass> kClasses = {
    {probe::kEffectId, 1, "Audio Module Class", "Twin Effect", "", true},
    {probe::kTwinToolId, 1, "Probe Tools", "Twin Tool", "", false},
};
#elif defined(PROBE_Resident)
constexpr int32 kFlags = PluginFactoryInfo::kStayLoaded;
const std::vector<ProbeClass> kClasses = {{probe::kResidentToolId, 1, "Probe Tools", "Resident Tool", "", false}};
#elif defined(PROBE_Discardable)
constexpr int32 kFlags = PluginFactoryInfo::kDiscardableClasses;
const std::vector<ProbeClass> kClasses = {
    {probe::kDiscardableToolId, 1, "Probe Tools", "Discardable Tool", "", false}};
#elif defined(PROBE_NoEntry) || defined(PROBE_NullFactory)
constexpr int32 kFlags = 0;
const std::vector<ProbeClass> kClasses = {{probe::kNoEntryToolId, 1, "Probe Tools", "Lost Tool", "", false}};
#else
constexpr int32 kFlags = 0;
const std::vector<ProbeClass> kClasses;
#endif

// A plug-in object; the persistent ones keep a gain through attribute lists.
class ProbeObject final : public IAttributePersistence {
public:
    explicit ProbeObject(const ProbeClass& entry) : entry(entry) { record("create", entry.name); }

    tresult queryInterface(const TUID id, void** obj) override {
        const bool answers = FUnknown::iid.matches(id) || (entry.persistent && IAttributePersistence::iid.matches(id));
        *obj = answers ? this : nullptr;
        if (!answers) return kNoInterface;
        addRef();
        return kResultOk;
    }
    int32 addRef() override { return ++references; }
    int32 release() override {
        const int32 left = --references;
        if (left == 0) delete this;
        return left;
    }
    tresult getClassId(uint8* out) override {
        entry.id.copyBytes(out);
        return kResultOk;
    }
    tresult storeToAttributes(IAttributes* attributes) override {
        return attributes->setBinaryData(probe::kGainKey, &gain, sizeof gain, true);
    }
    tresult restoreFromAttributes(IAttributes* attributes) override {
        return attributes->getBinaryData(probe::kGainKey, &gain, sizeof gain);
    }

private:
    ~ProbeObject() { record("destroy", entry.name); }

    const ProbeClass& entry;
    std::atomic<int32> references{1};
    int32 gain = probe::kInitialGain;
};

FUnknown* createProbeObject(void* context) {
    return new ProbeObject(*static_cast<const ProbeClass*>(context));
}

class ProbeFactory final : public CPluginFactory {
public:
    ProbeFactory() : CPluginFactory(factoryInfo()) {
        for (const ProbeClass& entry : kClasses) {
            const PluginClassInfo2 info = classInfo(entry);
            registerClass(&info, &createProbeObject, const_cast<ProbeClass*>(&entry));
        }
    }

#if !defined(PROBE_Probe)
    // The other variants offer the first factory interface only.
    tresult queryInterface(const TUID id, void** obj) override {
        if (IPluginFactory2::iid.matches(id)) {
            *obj = nullptr;
            return kNoInterface;
        }
        return CPluginFactory::queryInterface(id, obj);
    }
#endif

private:
    ~ProbeFactory() override { record("factory released"); }

    static PluginFactoryInfo factoryInfo() {
        PluginFactoryInfo info{};
        copyText(info.vendor, "Probe Vendor");
        copyText(info.url, "https://probe.example/");
        copyText(info.email, "probe@probe.example");
        info.flags = kFlags;
        return info;
    }

    static PluginClassInfo2 classInfo(const ProbeClass& entry) {
        PluginClassInfo2 info{};
        entry.id.copyBytes(info.classId);
        info.cardinality = entry.cardinality;
        copyText(info.category, entry.category);
        copyText(info.name, entry.name);
        copyText(info.vendor, entry.vendor);
        copyText(info.version, "1.2.3");
        copyText(info.sdkVersion, "3.0");
        copyText(info.subCategories, "Fx|Tools");
        info.classFlags = 0x10;
        return info;
    }
};

}  // namespace

extern "C" {

#if !defined(PROBE_NoEntry)
__attribute__((visibility("default"))) bool bundleEntry(void* bundleRef) {
    record("entry", bundleRef ? "with bundle" : "without bundle");
    return true;
}
#endif

__attribute__((visibility("default"))) bool bundleExit() {
    record("exit");
    return true;
}

__attribute__((visibility("default"))) IPluginFactory* GetPluginFactory() {
    record("factory");
#if defined(PROBE_NullFactory)
    return nullptr;
#else
    // One factory while the host holds it; it forgets itself when released.
    if (gPluginFactory) {
        gPluginFactory->addRef();
        return gPluginFactory;
    }
    gPluginFactory = new ProbeFactory;
    return gPluginFactory;
#endif
}

}  // extern "C"
