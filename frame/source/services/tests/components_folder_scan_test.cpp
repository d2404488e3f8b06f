// The whole road of a plug-in bundle: found in a components folder, loaded,
// its classes registered and cached; at the next start registered from the
// cache without loading, loaded again only to make an instance or after its
// files changed.
#include "files/ffiletype.h"
#include "files/fnpath.h"
#include "services/cmdelegatingunknown.h"
#include "services/fcomponentregistry.h"
#include "services/fdefaultpool.h"
#include "services/fplugincomponent.h"
#include "services/iregistryapplication.h"
#include "services/tests/componenttestsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using componenttest::FakeFactory;
using componenttest::ProbeLog;
using componenttest::ScopedVariable;

namespace {

constexpr int32 kCacheVersion = 1;

// A registry whose own collection folder lies in the test's folder.
class TestRegistry : public FComponentRegistry {
public:
    explicit TestRegistry(std::string folder) : folder(std::move(folder)) {}

protected:
    bool getCollectionFolder(FNPath& out) const override {
        out.setPath(folder.c_str(), FPath::kFolder);
        return true;
    }

private:
    std::string folder;
};

class ComponentsFolderScan : public ::testing::Test {
protected:
    ComponentsFolderScan() {
        // Cache groups of earlier tests in this process must not look current.
        for (const char* key : {"Components\\Probe", "Components\\Twin", "Components\\Resident", "Components\\Fake",
                                "Components/Probe", "Components/Sub/Probe"})
            FDefaultPool::instance().removeGroup(key, kCacheVersion);
    }

    FDefaults* cacheEntry(const char* key) { return FDefaultPool::instance().getGroup(key, kCacheVersion, false); }

    TempFolder root;
    ScopedVariable data{"XDG_DATA_HOME", root / "data"};
    std::string userComponents = root / "data/Lumora/Components";
    std::string collection = root / "lib/Components";
    ProbeLog log;
};

TEST_F(ComponentsFolderScan, LoadsRegistersAndCachesANewBundle) {
    componenttest::installBundle("Probe", userComponents);
    FComponentRegistry registry;
    EXPECT_EQ(registry.scanComponentsFolders(), 1);

    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Probe entry with bundle", "Probe factory",
                                                     "Probe factory released", "Probe exit"}));
    const FComponentDescription* effect = registry.findComponent("Audio Module Class", "Probe Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isTypeOf(FPluginComponent::kClassName));
    EXPECT_STREQ(effect->getVendor(), "Probe Vendor");
    EXPECT_STREQ(effect->getFileName(), "Probe.bundle");
    EXPECT_STREQ(effect->getLocationText(), "");
    EXPECT_STREQ(registry.findComponentByClassID(probe::kToolId)->getVendor(), "Tool Maker");
    EXPECT_EQ(registry.countModules(), 1);
    EXPECT_FALSE(registry.moduleAt(0)->isLoaded());

    FDefaults* entry = cacheEntry("Components\\Probe");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->intValue("NumClasses"), 2);
    int64 stamp = 0;
    EXPECT_TRUE(entry->getInt64("LastModified", stamp));
    EXPECT_GT(stamp, 0);
}

TEST_F(ComponentsFolderScan, AnUnchangedBundleComesFromTheCacheWithoutLoading) {
    componenttest::installBundle("Probe", userComponents);
    FComponentRegistry first;
    ASSERT_EQ(first.scanComponentsFolders(), 1);
    log.clear();

    FComponentRegistry next;
    EXPECT_EQ(next.scanComponentsFolders(), 1);
    EXPECT_TRUE(log.lines().empty());
    ASSERT_NE(next.findComponentByClassID(probe::kEffectId), nullptr);
    EXPECT_STREQ(next.findComponentByClassID(probe::kEffectId)->getVendor(), "Probe Vendor");

    // Making an instance loads the module; the last instance gone unloads it.
    CmObject* effect = next.createInstance(nullptr, "Audio Module Class", "Probe Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(next.moduleAt(0)->isLoaded());
    EXPECT_EQ(next.moduleAt(0)->getUseCount(), 1);
    effect->release();
    EXPECT_FALSE(next.moduleAt(0)->isLoaded());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Probe entry with bundle", "Probe factory",
                                                     "Probe create Probe Effect", "Probe destroy Probe Effect",
                                                     "Probe factory released", "Probe exit"}));
}

TEST_F(ComponentsFolderScan, ReplacedCodeIsLoadedAgainAndTheOldEntryDropped) {
    const std::string bundle = componenttest::installBundle("Probe", userComponents);
    FComponentRegistry first;
    ASSERT_EQ(first.scanComponentsFolders(), 1);
    cacheEntry("Components\\Probe")->setInt("Stale", 1);
    const std::string code = bundle + "/Contents/x86_64-linux/Probe.so";
    std::filesystem::last_write_time(code, std::filesystem::last_write_time(code) + std::chrono::hours(1));
    log.clear();

    FComponentRegistry next;
    EXPECT_EQ(next.scanComponentsFolders(), 1);
    EXPECT_TRUE(log.contains("Probe entry with bundle"));
    FDefaults* entry = cacheEntry("Components\\Probe");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getString("Stale"), nullptr);
    EXPECT_EQ(entry->intValue("NumClasses"), 2);
}

TEST_F(ComponentsFolderScan, CacheKeysAndLocationsFollowTheCollectionFolder) {
    componenttest::installBundle("Probe", collection + "/Sub");
    componenttest::installBundle("Twin", userComponents);
    TestRegistry registry(collection);
    EXPECT_EQ(registry.countComponents("Probe Tools"), 1);

    const FComponentDescription* tool = registry.findComponentByClassID(probe::kToolId);
    ASSERT_NE(tool, nullptr);
    EXPECT_STREQ(tool->getLocationText(), "Sub");
    EXPECT_NE(cacheEntry("Components/Sub/Probe"), nullptr);
    EXPECT_EQ(registry.scanComponentsFolders(), 1);
    EXPECT_NE(cacheEntry("Components\\Twin"), nullptr);
    EXPECT_EQ(registry.countComponents("Probe Tools"), 2);
    // Scanning again accepts nothing new.
    EXPECT_EQ(registry.rescan(), 0);
    EXPECT_EQ(registry.countModules(), 2);
}

TEST_F(ComponentsFolderScan, TheFirstBundleOfAClassIdentifierWins) {
    componenttest::installBundle("Probe", collection);
    componenttest::installBundle("Twin", userComponents);
    TestRegistry registry(collection);
    ASSERT_EQ(registry.scan(), 1);
    ASSERT_EQ(registry.scanComponentsFolders(), 1);

    EXPECT_STREQ(registry.getComponentNameByClassID(probe::kEffectId), "Probe Effect");
    EXPECT_STREQ(registry.getComponentNameByClassID(probe::kTwinToolId), "Twin Tool");
    FDefaults* twin = cacheEntry("Components\\Twin");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getString("Class 00 - CID"), nullptr);
    EXPECT_STREQ(twin->getString("Class 01 - Name"), "Twin Tool");
}

TEST_F(ComponentsFolderScan, BundlesWithoutClassesOrFactoryAreDropped) {
    for (const char* bundle : {"Empty", "NoEntry", "NullFactory"}) componenttest::installBundle(bundle, userComponents);
    FComponentRegistry registry;
    EXPECT_EQ(registry.scanComponentsFolders(), 0);
    EXPECT_EQ(registry.countModules(), 0);
    EXPECT_EQ(registry.findComponentByClassID(probe::kNoEntryToolId), nullptr);
}

TEST_F(ComponentsFolderScan, DiscardableClassesAreRegisteredButNeverCached) {
    componenttest::installBundle("Discardable", userComponents);
    FComponentRegistry first;
    ASSERT_EQ(first.scanComponentsFolders(), 1);
    EXPECT_NE(first.findComponentByClassID(probe::kDiscardableToolId), nullptr);
    log.clear();

    FComponentRegistry next;
    ASSERT_EQ(next.scanComponentsFolders(), 1);
    EXPECT_TRUE(log.contains("Discardable entry with bundle"));
}

TEST_F(ComponentsFolderScan, CodeOthersMayChangeIsNotLoaded) {
    const std::string bundle = componenttest::installBundle("Probe", userComponents);
    chmod((bundle + "/Contents/x86_64-linux").c_str(), 0777);
    FComponentRegistry registry;
    EXPECT_EQ(registry.scanComponentsFolders(), 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(registry.findComponentByClassID(probe::kEffectId), nullptr);
}

// Records what the registry tells the application while the program starts.
class RecordingApplication : public IRegistryApplication {
public:
    RecordingApplication() : previous(IRegistryApplication::set(this)) {}
    ~RecordingApplication() override { IRegistryApplication::set(previous); }

    void showStartupStatus(const char* text) override { statuses.push_back(text); }
    void componentRegistered(FComponentDescription* description) override {
        registered.push_back(description->getName());
    }

    std::vector<std::string> statuses;
    std::vector<std::string> registered;

private:
    IRegistryApplication* previous;
};

TEST_F(ComponentsFolderScan, TheApplicationSeesTheCollectionAndEveryClass) {
    componenttest::installBundle("Probe", collection);
    RecordingApplication application;
    TestRegistry registry(collection);
    registry.registerComponent("Track Class", "Audio", 1, nullptr);
    EXPECT_EQ(registry.countComponents("Track Class"), 1);

    EXPECT_EQ(application.statuses, (std::vector<std::string>{"Components", "Audio Module Class -> Probe Effect",
                                                              "Probe Tools -> Probe Tool", ""}));
    EXPECT_EQ(application.registered, (std::vector<std::string>{"Audio", "Probe Effect", "Probe Tool"}));
}

TEST_F(ComponentsFolderScan, ModulesAreFoundByName) {
    componenttest::installBundle("Probe", userComponents);
    componenttest::installBundle("Resident", userComponents);
    FComponentRegistry registry;
    ASSERT_EQ(registry.scanComponentsFolders(), 2);
    const int32 resident = registry.indexOfModule("Resident");
    ASSERT_GE(resident, 0);
    EXPECT_EQ(registry.findModule("Resident"), registry.moduleAt(resident));
    EXPECT_EQ(registry.indexOfModule("Missing"), -1);

    FModuleBase* taken = registry.removeModuleAt(resident);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(registry.countModules(), 1);
    EXPECT_EQ(registry.findModule("Resident"), nullptr);
    taken->release();
    EXPECT_EQ(registry.removeModuleAt(5), nullptr);
}

TEST_F(ComponentsFolderScan, AFilterLimitsWhatIsConsidered) {
    componenttest::installBundle("Probe", userComponents);
    FComponentRegistry registry;
    FFileType wave("Wave", "WAVE", "wav", "wav", nullptr, nullptr);
    FNPath folder(userComponents.c_str(), FPath::kFolder);
    EXPECT_EQ(registry.scanFolder(&folder, &wave), 0);
    EXPECT_EQ(registry.scanFolder(&folder, &FModuleManager::moduleFileType()), 1);
    FNPath missing((root / "missing").c_str(), FPath::kFolder);
    EXPECT_EQ(registry.scanFolder(&missing, nullptr), 0);
}

// Hands out one class file and location per class, or refuses.
class LocationProvider final : public Orvanta::IClassLocationProvider {
public:
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        const bool answers = Orvanta::FUnknown::iid.matches(id) || Orvanta::IClassLocationProvider::iid.matches(id);
        *obj = answers ? this : nullptr;
        return answers ? kResultOk : kNoInterface;
    }
    int32 addRef() override { return 2; }
    int32 release() override { return 1; }
    tresult reserved1() override { return kResultFalse; }
    tresult reserved2() override { return kResultFalse; }
    tresult getClassPath(const Orvanta::PluginClassInfo2* info, char* buffer, int32 size) override {
        if (std::string(info->name) != "Located") return kResultFalse;
        std::snprintf(buffer, size_t(size), "/opt/wrapped/Located.so");
        return kResultOk;
    }
    tresult getClassLocation(const Orvanta::PluginClassInfo2* info, char* buffer, int32 size) override {
        if (std::string(info->name) != "Located") return kResultFalse;
        std::memset(buffer, 'L', size_t(size));  // not terminated
        return kResultOk;
    }
};

// A registry whose modules are fake ones over one in-memory factory.
class FakeModuleRegistry : public FComponentRegistry {
public:
    explicit FakeModuleRegistry(FakeFactory* factory) : factory(factory) {}
    FModuleBase* createModule(FPath* path) override { return new componenttest::FakeModule(path, factory); }

private:
    FakeFactory* factory;
};

TEST_F(ComponentsFolderScan, ALoadedModuleRegistersFurtherClassesOfItsFactory) {
    auto* factory = new FakeFactory;
    factory->addClass({0xF0, 0, 0, 1}, "Located Test", "Known");
    FakeModuleRegistry registry(factory);
    FNPath path((root / "Fake.bundle").c_str(), FPath::kPackage);
    ASSERT_TRUE(registry.addModule(&path));
    auto* module = static_cast<FModule*>(registry.moduleAt(0));
    factory->addClass({0xF0, 0, 0, 2}, "Located Test", "Located");
    factory->addClass({0xF0, 0, 0, 3}, "Located Test", "Unlocated");

    EXPECT_EQ(registry.registerFactory(factory, nullptr), 2);
    ASSERT_EQ(module->getFactory(true), factory);
    LocationProvider provider;
    EXPECT_EQ(registry.registerFactory(factory, &provider), kResultOk);

    EXPECT_EQ(registry.countComponents("Located Test"), 3);
    const FComponentDescription* located = registry.findComponent("Located Test", "Located");
    ASSERT_NE(located, nullptr);
    EXPECT_STREQ(located->getFileName(), "Located.so");
    EXPECT_EQ(std::string(located->getLocationText()), std::string(1024, 'L'));
    const FComponentDescription* unlocated = registry.findComponent("Located Test", "Unlocated");
    EXPECT_STREQ(unlocated->getFileName(), "Fake.bundle");
    EXPECT_STREQ(unlocated->getLocationText(), "");
    factory->release();
}

}  // namespace
