// The class cache of plug-in modules: what registering a module writes into
// its cache entry, and registering from that entry without loading it.
#include "services/fcomponentregistry.h"
#include "services/fdefaults.h"
#include "services/fplugincomponent.h"
#include "services/tests/componenttestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using componenttest::FakeFactory;
using componenttest::FakeModule;

namespace {

const Orvanta::FUID kFirst{0xCAC4E000, 0, 0, 1};
const Orvanta::FUID kSecond{0xCAC4E000, 0, 0, 2};

class ClassCacheTest : public ::testing::Test {
protected:
    ClassCacheTest() {
        FClassCache::setField(factory->info.vendor, "Cache Vendor");
        FClassCache::setField(factory->info.url, "https://cache.example/");
        FClassCache::setField(factory->info.email, "cache@cache.example");
        Orvanta::PluginClassInfo2& first = factory->addClass(kFirst, "Audio Module Class", "First");
        first.cardinality = 5;
        first.classFlags = 3;
        FClassCache::setField(first.subCategories, "Fx|Delay");
        FClassCache::setField(first.sdkVersion, "3.1");
        factory->addClass(kSecond, "Project Filter", "Second", "Own Vendor");
    }
    ~ClassCacheTest() override {
        for (FakeModule* module : modules) module->release();
        factory->release();
    }

    FakeModule* newModule(const char* path = "/cache/Cached.bundle") {
        return modules.emplace_back(componenttest::makeFakeModule(path, factory));
    }
    // Registers the module with a registry of its own and answers the entry written.
    bool store(FakeModule* module, FComponentRegistry& into) { return into.storeModule(&entry, module); }

    FakeFactory* factory = new FakeFactory;
    std::vector<FakeModule*> modules;
    FDefaults entry{"Components\\Cached", 1};
};

TEST_F(ClassCacheTest, RegisteringWritesTheFactoryAndEveryClass) {
    FComponentRegistry registry;
    ASSERT_TRUE(store(newModule(), registry));

    EXPECT_STREQ(entry.getString("Vendor"), "Cache Vendor");
    EXPECT_STREQ(entry.getString("Url"), "https://cache.example/");
    EXPECT_STREQ(entry.getString("Email"), "cache@cache.example");
    EXPECT_EQ(entry.intValue("Flags"), 0);
    EXPECT_EQ(entry.intValue("NumClasses"), 2);
    EXPECT_STREQ(entry.getString("Class 00 - CID"), "CAC4E000000000000000000000000001");
    EXPECT_EQ(entry.intValue("Class 00 - Cardinality"), 5);
    EXPECT_STREQ(entry.getString("Class 00 - Category"), "Audio Module Class");
    EXPECT_STREQ(entry.getString("Class 00 - Name"), "First");
    EXPECT_EQ(entry.intValue("Class 00 - ClassFlags"), 3);
    EXPECT_STREQ(entry.getString("Class 00 - SubCategories"), "Fx|Delay");
    EXPECT_STREQ(entry.getString("Class 00 - Vendor"), "");
    EXPECT_STREQ(entry.getString("Class 00 - Version"), "2.0");
    EXPECT_STREQ(entry.getString("Class 00 - SdkVersion"), "3.1");
    EXPECT_STREQ(entry.getString("Class 01 - Vendor"), "Own Vendor");

    const FComponentDescription* first = registry.findComponentByClassID(kFirst);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getCardinality(), FComponentDescription::kManyInstances);
    EXPECT_EQ(first->getClassFlags(), 3u);
    EXPECT_STREQ(first->getSubCategories(), "Fx|Delay");
    EXPECT_STREQ(registry.getComponentName("Project Filter", 0), "Second");
}

TEST_F(ClassCacheTest, RestoringRegistersWithoutLoading) {
    FComponentRegistry first;
    ASSERT_TRUE(store(newModule(), first));

    FComponentRegistry next;
    FakeModule* module = newModule();
    ASSERT_TRUE(next.restoreModule(&entry, module));
    EXPECT_EQ(module->loads, 0);
    EXPECT_STREQ(module->getFactoryInfo().vendor, "Cache Vendor");
    const FComponentDescription* restored = next.findComponentByClassID(kFirst);
    ASSERT_NE(restored, nullptr);
    EXPECT_STREQ(restored->getName(), "First");
    EXPECT_STREQ(restored->getVendor(), "Cache Vendor");
    EXPECT_STREQ(restored->getSdkVersion(), "3.1");
    EXPECT_STREQ(next.findComponentByClassID(kSecond)->getVendor(), "Own Vendor");
    // Every class known already: still a success.
    EXPECT_TRUE(next.restoreModule(&entry, newModule()));
    EXPECT_EQ(next.countComponents("Audio Module Class"), 1);
}

struct BrokenEntry {
    const char* description;
    const char* key;  // removed from a good entry
    const char* text;  // or set to this text (key kept)
};

void PrintTo(const BrokenEntry& c, std::ostream* os) { *os << c.description; }

class ClassCacheRefusal : public ClassCacheTest, public ::testing::WithParamInterface<BrokenEntry> {};

TEST_P(ClassCacheRefusal, RegistersNothingOfTheModule) {
    FComponentRegistry first;
    ASSERT_TRUE(store(newModule(), first));
    const BrokenEntry& broken = GetParam();
    if (broken.text)
        entry.setString(broken.key, broken.text);
    else
        entry.remove(broken.key);

    FComponentRegistry next;
    EXPECT_FALSE(next.restoreModule(&entry, newModule())) << broken.description;
    EXPECT_EQ(next.findComponentByClassID(kFirst), nullptr);
    EXPECT_EQ(next.findComponentByClassID(kSecond), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ClassCacheRefusal,
    ::testing::Values(BrokenEntry{"second name missing", "Class 01 - Name", nullptr},
                      BrokenEntry{"identifier missing", "Class 00 - CID", nullptr},
                      BrokenEntry{"identifier not hexadecimal", "Class 00 - CID", "CAC4E00000000000000000000000000Z"},
                      BrokenEntry{"cardinality missing", "Class 01 - Cardinality", nullptr},
                      BrokenEntry{"category missing", "Class 00 - Category", nullptr},
                      BrokenEntry{"no class count", "NumClasses", nullptr}));

TEST_F(ClassCacheTest, AnEntryClaimingMoreClassesThanItHoldsIsRefused) {
    FComponentRegistry first;
    ASSERT_TRUE(store(newModule(), first));
    entry.setInt("NumClasses", 0x7FFFFFFF);
    FComponentRegistry next;
    EXPECT_FALSE(next.restoreModule(&entry, newModule()));
    EXPECT_EQ(next.findComponentByClassID(kFirst), nullptr);
}

TEST_F(ClassCacheTest, DiscardableClassesAreNotCached) {
    factory->info.flags = Orvanta::PluginFactoryInfo::kDiscardableClasses;
    FComponentRegistry registry;
    ASSERT_TRUE(store(newModule(), registry));
    EXPECT_EQ(entry.intValue("NumClasses"), -1);
    EXPECT_EQ(entry.getString("Class 00 - CID"), nullptr);
    EXPECT_NE(registry.findComponentByClassID(kFirst), nullptr);

    FComponentRegistry next;
    EXPECT_FALSE(next.restoreModule(&entry, newModule()));
}

TEST_F(ClassCacheTest, AKnownClassIsSkippedAndNotCached) {
    FComponentRegistry registry;
    registry.registerComponent("Audio Module Class", "Built In", 1, nullptr, &kFirst);
    ASSERT_TRUE(store(newModule(), registry));
    EXPECT_EQ(entry.intValue("NumClasses"), 2);
    EXPECT_EQ(entry.getString("Class 00 - CID"), nullptr);
    EXPECT_NE(entry.getString("Class 01 - CID"), nullptr);
    EXPECT_STREQ(registry.getComponentNameByClassID(kFirst), "Built In");
}

TEST_F(ClassCacheTest, AModuleWithoutNewClassesIsNeverTriedAgain) {
    FComponentRegistry registry;
    registry.registerComponent("Audio Module Class", "First Copy", 1, nullptr, &kFirst);
    registry.registerComponent("Project Filter", "Second Copy", 1, nullptr, &kSecond);
    FakeModule* module = newModule("/cache/Known.bundle");
    EXPECT_FALSE(store(module, registry));
    EXPECT_EQ(module->loads, 1);

    FakeModule* again = newModule("/cache/Known.bundle");
    EXPECT_FALSE(store(again, registry));
    EXPECT_EQ(again->loads, 0);
}

TEST_F(ClassCacheTest, AModuleWithoutClassesIsDropped) {
    factory->classes.clear();
    FComponentRegistry registry;
    EXPECT_FALSE(store(newModule("/cache/Empty.bundle"), registry));
    EXPECT_FALSE(store(newModule("/cache/Empty.bundle"), registry));
    EXPECT_EQ(modules.back()->loads, 0);
}

TEST_F(ClassCacheTest, FirstInterfaceFactoriesGiveTheFirstFourFields) {
    factory->secondInterface = false;
    FComponentRegistry registry;
    ASSERT_TRUE(store(newModule(), registry));
    const FComponentDescription* first = registry.findComponentByClassID(kFirst);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->getName(), "First");
    EXPECT_STREQ(first->getSubCategories(), "");
    EXPECT_EQ(first->getClassFlags(), 0u);
    EXPECT_STREQ(registry.findComponentByClassID(kSecond)->getVendor(), "Cache Vendor");
}

// Texts from modules and from the editable cache never run past their fields.
TEST_F(ClassCacheTest, TextsAreCutToTheirFields) {
    std::memset(factory->info.vendor, 'v', sizeof factory->info.vendor);
    std::memset(factory->classes[0].name, 'n', sizeof factory->classes[0].name);
    FComponentRegistry registry;
    ASSERT_TRUE(store(newModule(), registry));
    EXPECT_EQ(std::string(entry.getString("Vendor")), std::string(63, 'v'));
    EXPECT_EQ(std::string(entry.getString("Class 00 - Name")).size(), 64u);

    entry.setString("Class 00 - Name", std::string(300, 'x').c_str());
    entry.setString("Email", std::string(500, 'm').c_str());
    FComponentRegistry next;
    FakeModule* module = newModule();
    ASSERT_TRUE(next.restoreModule(&entry, module));
    EXPECT_EQ(std::string(next.findComponentByClassID(kFirst)->getName()), std::string(63, 'x'));
    EXPECT_EQ(std::string(module->getFactoryInfo().email).size(), 127u);
}

// Records each call; hooks see every class, with its index and the entry.
class RecordingHook : public IPluginInitHook {
public:
    void classRestored(FModule*, const Orvanta::PluginClassInfo2& info, int32 index, FDefaults* cache) override {
        calls.push_back("restored " + std::string(info.name) + " " + std::to_string(index));
        cache->setInt("Hook Key", 1);
    }
    void classRegistered(FModule*, const Orvanta::PluginClassInfo2& info, int32 index, FDefaults*) override {
        calls.push_back("registered " + std::string(info.name) + " " + std::to_string(index));
    }
    std::vector<std::string> calls;
};

// Keeps a hook registered for one scope.
struct HookRegistration {
    explicit HookRegistration(IPluginInitHook* hook) : hook(hook) { FComponentRegistry::addInitHook(hook); }
    ~HookRegistration() { FComponentRegistry::removeInitHook(hook); }
    IPluginInitHook* hook;
};

TEST_F(ClassCacheTest, HooksFollowEveryClass) {
    RecordingHook hook;
    {
        HookRegistration registration(&hook);
        FComponentRegistry registry;
        ASSERT_TRUE(store(newModule(), registry));
        FComponentRegistry next;
        ASSERT_TRUE(next.restoreModule(&entry, newModule()));
    }
    FComponentRegistry last;
    ASSERT_TRUE(last.restoreModule(&entry, newModule()));

    EXPECT_EQ(hook.calls, (std::vector<std::string>{"registered First 0", "registered Second 1", "restored First 0",
                                                    "restored Second 1"}));
    EXPECT_EQ(entry.intValue("Hook Key"), 1);
}

}  // namespace
