// Loading real plug-in bundles: the entry, factory and exit protocol, the use
// count that keeps a module loaded, and what a module is equal to.
#include "files/fnpath.h"
#include "services/fmodule.h"
#include "services/tests/componenttestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using componenttest::ProbeLog;

namespace {

FModule* moduleOf(const std::string& bundle) {
    FNPath path(componenttest::builtBundle(bundle).c_str(), FPath::kPackage);
    return new FModule(&path);
}

struct ProtocolCase {
    const char* bundle;
    bool loads;
    std::vector<std::string> calls;  // after loading and destroying the module
};

void PrintTo(const ProtocolCase& c, std::ostream* os) { *os << c.bundle; }

class ModuleProtocol : public ::testing::TestWithParam<ProtocolCase> {};

TEST_P(ModuleProtocol, FollowsEntryFactoryAndExit) {
    ProbeLog log;
    FModule* module = moduleOf(GetParam().bundle);
    EXPECT_EQ(module->load(), GetParam().loads);
    EXPECT_EQ(module->isLoaded(), GetParam().loads);
    EXPECT_EQ(module->getFactory(false) != nullptr, GetParam().loads);
    module->release();
    EXPECT_EQ(log.lines(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Bundles, ModuleProtocol,
    ::testing::Values(
        ProtocolCase{"Probe",
                     true,
                     {"Probe entry with bundle", "Probe factory", "Probe factory released", "Probe exit"}},
        // No entry: the code is closed again at once and nothing else is called.
        ProtocolCase{"NoEntry", false, {}},
        // The entry ran, so the exit is called although no factory came.
        ProtocolCase{"NullFactory",
                     false,
                     {"NullFactory entry with bundle", "NullFactory factory", "NullFactory exit"}}),
    [](const auto& info) { return std::string(info.param.bundle); });

TEST(ModuleLoading, TheLastUserUnloadsUnlessResident) {
    ProbeLog log;
    FModule* module = moduleOf("Probe");
    ASSERT_NE(module->getFactory(true), nullptr);
    EXPECT_EQ(module->addUse(), 1);
    EXPECT_EQ(module->addUse(), 2);
    EXPECT_EQ(module->releaseUse(), 1);
    EXPECT_TRUE(module->isLoaded());
    EXPECT_EQ(module->releaseUse(), 0);
    EXPECT_FALSE(module->isLoaded());
    EXPECT_TRUE(log.contains("Probe exit"));
    module->release();

    FModule* resident = moduleOf("Resident");
    Orvanta::IPluginFactory* factory = resident->getFactory(true);
    ASSERT_NE(factory, nullptr);
    Orvanta::PluginFactoryInfo info{};
    factory->getFactoryInfo(&info);
    resident->setFactoryInfo(info);
    resident->addUse();
    EXPECT_EQ(resident->releaseUse(), 0);
    EXPECT_TRUE(resident->isLoaded());
    EXPECT_FALSE(log.contains("Resident exit"));
    resident->release();
    EXPECT_TRUE(log.contains("Resident exit"));
}

TEST(ModuleLoading, FindsExportedFunctionsOnlyWhileLoaded) {
    FModule* module = moduleOf("Probe");
    EXPECT_EQ(module->getFunction(Orvanta::kGetFactoryName), nullptr);
    ASSERT_TRUE(module->load());
    EXPECT_NE(module->getFunction(Orvanta::kGetFactoryName), nullptr);
    EXPECT_EQ(module->getFunction("probeInternals"), nullptr);
    module->unload();
    EXPECT_EQ(module->getFunction(Orvanta::kBundleExitName), nullptr);
    module->release();
}

TEST(ModuleLoading, NeedsANativePathToAnExistingBundle) {
    FPath plain(componenttest::builtBundle("Probe").c_str(), FPath::kPackage);
    FModule* notNative = new FModule(&plain);
    EXPECT_FALSE(notNative->load());
    notNative->release();

    FModule* none = new FModule(nullptr);
    EXPECT_FALSE(none->load());
    none->release();

    FModule* missing = moduleOf("Missing");
    EXPECT_FALSE(missing->load());
    missing->release();
}

TEST(ModuleLoading, CopiesShareThePathButNotTheCode) {
    FModule* module = moduleOf("Probe");
    ASSERT_TRUE(module->load());
    FModule* copy = module->clone();
    EXPECT_TRUE(copy->isEqual(module));
    EXPECT_FALSE(copy->isLoaded());
    EXPECT_EQ(copy->getFactory(false), nullptr);
    Orvanta::String name;
    copy->getName(name);
    EXPECT_STREQ(name.text(), "Probe");
    copy->release();
    EXPECT_TRUE(module->isLoaded());

    FModule* other = moduleOf("Twin");
    EXPECT_FALSE(other->isEqual(module));
    other->release();
    module->release();
}

}  // namespace
