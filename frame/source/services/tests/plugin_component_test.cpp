// Plug-in components: what they report of their class and module, how their
// instances are made, and how wrappers turn plug-in objects into host objects.
#include "base/cmstring.h"
#include "services/cmdelegatingunknown.h"
#include "services/fcomponentregistry.h"
#include "services/fplugincomponent.h"
#include "services/tests/componenttestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using componenttest::FakeFactory;
using componenttest::FakeModule;
using componenttest::FakeObject;

namespace {

// One fake module with one class per test, registered with a registry of its own.
class PluginComponentTest : public ::testing::Test {
protected:
    FComponentDescription* addClass(const Orvanta::FUID& id, const char* category, const char* name,
                                    const char* vendor = "") {
        registry.addComponent(new FPluginComponent(module, factory->addClass(id, category, name, vendor)));
        return registry.findComponentByClassID(id);
    }
    CmObject* create(const Orvanta::FUID& id) { return registry.findComponentByClassID(id)->createInstance(nullptr); }

    void TearDown() override {
        module->release();
        factory->release();
    }

    FakeFactory* factory = new FakeFactory;
    FakeModule* module = componenttest::makeFakeModule("/plug-ins/Fake.bundle", factory);
    FComponentRegistry registry;
};

struct WrapCall {
    CmDelegatingUnknown* instance;
    FComponentDescription* description;
};
std::vector<WrapCall> gCalls;

CmObject* wrapIntoString(CmDelegatingUnknown* instance, FComponentDescription* description) {
    gCalls.push_back({instance, description});
    return new CmString("wrapped");
}

CmObject* refuse(CmDelegatingUnknown* instance, FComponentDescription* description) {
    gCalls.push_back({instance, description});
    return nullptr;
}

// Keeps the holder, as a wrapper that stores the plug-in object would.
CmObject* keepHolder(CmDelegatingUnknown* instance, FComponentDescription*) {
    instance->addRef();
    return instance;
}

TEST_F(PluginComponentTest, ReportsItsOwnVendorOrElseTheFactory) {
    FClassCache::setField(factory->info.vendor, "Factory Vendor");
    FClassCache::setField(factory->info.url, "https://factory.example/");
    FClassCache::setField(factory->info.email, "help@factory.example");
    module->setFactoryInfo(factory->info);
    const FComponentDescription* own = addClass({1, 0, 0, 1}, "Audio Module Class", "Own", "Class Vendor");
    const FComponentDescription* plain = addClass({1, 0, 0, 2}, "Audio Module Class", "Plain");

    EXPECT_STREQ(own->getVendor(), "Class Vendor");
    EXPECT_STREQ(own->getUrl(), "");
    EXPECT_STREQ(own->getEmail(), "");
    EXPECT_STREQ(plain->getVendor(), "Factory Vendor");
    EXPECT_STREQ(plain->getUrl(), "https://factory.example/");
    EXPECT_STREQ(plain->getEmail(), "help@factory.example");
    EXPECT_STREQ(plain->getFileName(), "Fake.bundle");
    EXPECT_STREQ(plain->getVersion(), "2.0");
    EXPECT_EQ(plain->getCardinality(), 1);
}

TEST_F(PluginComponentTest, KeepsTheModuleInUseWhileTheInstanceLives) {
    addClass({2, 0, 0, 1}, "Plug-in Use Test", "Used");
    CmObject* instance = create({2, 0, 0, 1});
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(instance->isTypeOf(CmDelegatingUnknown::kClassName));
    EXPECT_EQ(module->getUseCount(), 1);
    EXPECT_EQ(module->loads, 1);
    void* unknown = nullptr;
    ASSERT_EQ(instance->queryInterface(Orvanta::FUnknown::iid.toTUID(), &unknown), kResultOk);
    static_cast<Orvanta::FUnknown*>(unknown)->release();
    instance->release();
    EXPECT_EQ(module->getUseCount(), 0);
}

TEST_F(PluginComponentTest, CategoryWrapperAppliesWithoutAnyQuery) {
    FComponentRegistry::registerWrapper("Wrapped By Category", &wrapIntoString);
    FComponentDescription* description = addClass({3, 0, 0, 1}, "Wrapped By Category", "Thing");
    gCalls.clear();
    const int32 live = FakeObject::live;

    CmObject* made = create({3, 0, 0, 1});
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(static_cast<CmString*>(made)->text(), "wrapped");
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].description, description);
    made->release();
    // The wrapper kept nothing: the plug-in object and the module use are gone.
    EXPECT_EQ(FakeObject::live, live);
    EXPECT_EQ(module->getUseCount(), 0);
}

TEST_F(PluginComponentTest, InterfaceWrapperAppliesOnlyToObjectsAnsweringIt) {
    const Orvanta::FUID answered{0x0F, 0, 0, 0x33};
    FComponentRegistry::registerWrapper(answered, &wrapIntoString);
    addClass({4, 0, 0, 1}, "Wrapped By Interface", "Plain");

    CmObject* plain = create({4, 0, 0, 1});
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isTypeOf(CmDelegatingUnknown::kClassName));
    plain->release();

    factory->extraInterface = answered;
    CmObject* wrapped = create({4, 0, 0, 1});
    ASSERT_NE(wrapped, nullptr);
    EXPECT_TRUE(wrapped->isTypeOf(CmString::kClassName));
    wrapped->release();
}

TEST_F(PluginComponentTest, FirstWrapperThatMakesAnObjectWins) {
    FComponentRegistry::registerWrapper("Wrapped In Turn", &refuse);
    FComponentRegistry::registerWrapper("Wrapped In Turn", &wrapIntoString);
    addClass({5, 0, 0, 1}, "Wrapped In Turn", "Thing");
    gCalls.clear();
    CmObject* made = create({5, 0, 0, 1});
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(static_cast<CmString*>(made)->text(), "wrapped");
    EXPECT_EQ(gCalls.size(), 2u);
    made->release();
}

TEST_F(PluginComponentTest, EveryApplyingWrapperRefusingGivesNothing) {
    FComponentRegistry::registerWrapper("Wrapped Never", &refuse);
    addClass({6, 0, 0, 1}, "Wrapped Never", "Thing");
    const int32 live = FakeObject::live;
    EXPECT_EQ(create({6, 0, 0, 1}), nullptr);
    EXPECT_EQ(FakeObject::live, live);
    EXPECT_EQ(module->getUseCount(), 0);
}

TEST_F(PluginComponentTest, WrapperMayKeepTheHolder) {
    FComponentRegistry::registerWrapper("Wrapped And Kept", &keepHolder);
    addClass({7, 0, 0, 1}, "Wrapped And Kept", "Thing");
    CmObject* made = create({7, 0, 0, 1});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getRefCount(), 1);
    EXPECT_EQ(module->getUseCount(), 1);
    made->release();
    EXPECT_EQ(module->getUseCount(), 0);
}

TEST_F(PluginComponentTest, WrapObjectUsesInterfaceWrappersAndLeavesTheCallersReference) {
    const Orvanta::FUID answered{0x0F, 0, 0, 0x44};
    FComponentRegistry::registerWrapper(answered, &wrapIntoString);
    auto* object = new FakeObject({8, 0, 0, 1}, answered);
    gCalls.clear();
    CmObject* host = registry.wrapObject(object);
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].description, nullptr);
    EXPECT_EQ(object->references, 1);
    host->release();

    auto* other = new FakeObject({8, 0, 0, 2}, Orvanta::FUID());
    EXPECT_EQ(registry.wrapObject(other), nullptr);
    EXPECT_EQ(other->references, 1);
    other->release();
    object->release();
}

TEST_F(PluginComponentTest, PlainInstancesComeWithOrWithoutHolder) {
    addClass({9, 0, 0, 1}, "Plain Instances", "Thing");
    Orvanta::FUnknown* held = registry.createPluginInstanceByClassID({9, 0, 0, 1}, true);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(module->getUseCount(), 1);
    held->release();

    Orvanta::FUnknown* bare = registry.createPluginInstance("Plain Instances", "thing");
    ASSERT_NE(bare, nullptr);
    // Nothing counts a bare object's use of its module: the module stays loaded.
    EXPECT_NE(module->getModuleFlags() & FModuleBase::kResident, 0u);
    bare->release();
    EXPECT_EQ(registry.createPluginInstanceByClassID({9, 0, 0, 2}, false), nullptr);
}

TEST_F(PluginComponentTest, SwitchedOffPlugInsCreateNothing) {
    FComponentDescription* description = addClass({10, 0, 0, 1}, "Plug-ins Off", "Thing");
    description->setAvailable(false);
    EXPECT_EQ(description->createInstance(nullptr), nullptr);
    EXPECT_EQ(registry.createPluginInstanceByClassID({10, 0, 0, 1}, true), nullptr);
    EXPECT_EQ(factory->creations, 0);
    EXPECT_FALSE(description->isAvailable());
}

TEST_F(PluginComponentTest, CopiesShareTheModuleAndCopyTheClassPath) {
    auto* description = static_cast<FPluginComponent*>(addClass({11, 0, 0, 1}, "Copies", "Thing"));
    description->setPath(new FNPath("/plug-ins/Wrapped/thing.bundle", FPath::kFile));
    FPluginComponent* copy = description->clone();
    EXPECT_EQ(copy->getModule(), module);
    ASSERT_NE(copy->getPath(), description->getPath());
    EXPECT_TRUE(copy->getPath()->isEqual(description->getPath()));
    EXPECT_STREQ(copy->getFileName(), "thing.bundle");
    copy->release();
}

}  // namespace
