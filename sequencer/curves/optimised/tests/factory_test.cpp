// The optional-library factories: which libraries they bind, and that every
// path hands back a working module.
#include "curves/optimised/brastelgeneric.h"
#include "curves/optimised/zozchannelsplittergeneric.h"
#include "curves/optimised/zozfactory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kFakes = LUMORA_FAKE_MODULES;

std::string fakeFolder(const char* name) { return kFakes + "/" + name; }

TEST(ZozFactory, WithoutALibraryEveryFactoryGivesBackTheGenericObject) {
    ZozIntFloatConvFactory converters(nullptr);
    BrastelFactory primitives(nullptr);
    ZozChannelSplitterFactory splitters(nullptr);
    QuenlowFactory filters(nullptr);
    EXPECT_FALSE(converters.isLoaded());
    EXPECT_FALSE(primitives.isLoaded());
    EXPECT_FALSE(splitters.isLoaded());
    EXPECT_FALSE(filters.isLoaded());

    auto* generic = new BrastelGeneric;
    Brastel* module = primitives.create(generic, 0);
    EXPECT_EQ(module, generic);
    EXPECT_EQ(module->getImplementationId(), 0);
    EXPECT_EQ(module->getModuleFlags(), 0);
    EXPECT_EQ(primitives.create(generic, 12345), generic);
    module->release();
}

struct BindingCase {
    const char* folder;
    bool brastelBinds;
    bool splitterBinds;
};

class FactoryBinding : public ::testing::TestWithParam<BindingCase> {};

TEST_P(FactoryBinding, BindsOnlyTheRequiredVersion) {
    const BindingCase& c = GetParam();
    const std::string folder = fakeFolder(c.folder);
    BrastelFactory primitives(folder.c_str());
    ZozChannelSplitterFactory splitters(folder.c_str());
    EXPECT_EQ(primitives.isLoaded(), c.brastelBinds);
    EXPECT_EQ(splitters.isLoaded(), c.splitterBinds);

    // Whatever bound, create answers a working object that the caller owns.
    auto* generic = new BrastelGeneric;
    Brastel* module = primitives.create(generic, 0);
    EXPECT_EQ(module, generic);
    module->release();
}

INSTANTIATE_TEST_SUITE_P(Libraries, FactoryBinding,
                         ::testing::Values(BindingCase{"version2", false, true},     // Check answers 2
                                           BindingCase{"nocreate", true, false},     // no Create entry
                                           BindingCase{"nullcreate", true, false},   // Create answers null
                                           BindingCase{"nocheck", false, false},     // no Check entry
                                           BindingCase{"absent", false, false}));    // no such folder

TEST(ZozFactory, ASecondLoadFirstUnloadsAndARefusedOneLeavesTheFactoryUnbound) {
    BrastelFactory primitives(fakeFolder("nullcreate").c_str());
    ASSERT_TRUE(primitives.isLoaded());
    primitives.load(fakeFolder("nocreate").c_str());
    EXPECT_TRUE(primitives.isLoaded());
    primitives.load(fakeFolder("version2").c_str());
    EXPECT_FALSE(primitives.isLoaded());
    primitives.unload();
    EXPECT_FALSE(primitives.isLoaded());
}

TEST(ZozFactory, APathLongerThanTheLimitIsNotCut) {
    const std::string longFolder = kFakes + "/" + std::string(ZozFactory::kMaxPath, 'x');
    BrastelFactory primitives(longFolder.c_str());
    EXPECT_FALSE(primitives.isLoaded());
}

TEST(ZozFactory, DescribeWritesNothing) {
    ZozChannelSplitterFactory splitters(fakeFolder("version2").c_str());
    char text[8] = "keep";
    EXPECT_EQ(splitters.describe(1, text, int32_t(sizeof text)), 0);
    EXPECT_STREQ(text, "keep");
    auto* generic = new ZozChannelSplitterGeneric;
    EXPECT_EQ(splitters.create(generic, 0), generic);  // its Create answers null
    generic->release();
}

}  // namespace
