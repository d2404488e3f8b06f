// The user's on/off choice of components: read from the defaults when a
// component is registered, written back on request, and respected when
// instances are asked for.
#include "services/fcomponentregistry.h"
#include "services/fdefaultpool.h"

#include <gtest/gtest.h>

namespace {

int32 gCreated = 0;

CmObject* makeObject(CmObject*, FComponentDescription*) {
    ++gCreated;
    return new CmObject;
}

constexpr const char* kGroup = "Components\\Category Availability Test\\Available";
constexpr const char* kCategory = "Availability Test";

struct StoredCase {
    const char* name;
    int32 stored;  // -1: no entry
    bool available;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class ComponentAvailability : public ::testing::TestWithParam<StoredCase> {};

TEST_P(ComponentAvailability, ComesFromTheDefaults) {
    const StoredCase& stored = GetParam();
    if (stored.stored >= 0) FDefaultPool::instance().setInt(kGroup, stored.name, stored.stored);
    FComponentRegistry registry;
    registry.registerComponent(kCategory, stored.name, 1, &makeObject);
    EXPECT_EQ(registry.findComponent(kCategory, stored.name)->isAvailable(), stored.available);
}

INSTANTIATE_TEST_SUITE_P(Entries, ComponentAvailability,
                         ::testing::Values(StoredCase{"Off", 0, false}, StoredCase{"Five", 5, true},
                                           StoredCase{"One", 1, true}, StoredCase{"Missing", -1, true}));

TEST(ComponentAvailabilityChoice, IsSavedForEveryComponentOfTheCategory) {
    FComponentRegistry registry;
    registry.registerComponent(kCategory, "Saved On", 1, &makeObject);
    registry.registerComponent(kCategory, "Saved Off", 1, &makeObject);
    registry.registerComponent("Other Availability Test", "Untouched", 1, &makeObject);
    registry.findComponent(kCategory, "Saved Off")->setAvailable(false);
    registry.findComponent("Other Availability Test", "Untouched")->setAvailable(false);

    registry.saveAvailability(kCategory);

    int32 value = -1;
    ASSERT_TRUE(FDefaultPool::instance().getInt(kGroup, "Saved On", value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(FDefaultPool::instance().getInt(kGroup, "Saved Off", value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(FDefaultPool::instance().getInt("Components\\Category Other Availability Test\\Available",
                                                 "Untouched", value));
    // Registered again, as at the next start, the choice holds.
    FComponentRegistry next;
    next.registerComponent(kCategory, "Saved Off", 1, &makeObject);
    EXPECT_FALSE(next.findComponent(kCategory, "Saved Off")->isAvailable());
}

TEST(ComponentAvailabilityChoice, SwitchedOffComponentsCreateNothingAndStayOff) {
    FDefaultPool::instance().setInt(kGroup, "Disabled", 0);
    FComponentRegistry registry;
    registry.registerComponent(kCategory, "Disabled", 1, &makeObject);
    const int32 before = gCreated;

    EXPECT_EQ(registry.createInstance(nullptr, kCategory, "Disabled"), nullptr);
    EXPECT_EQ(gCreated, before);
    EXPECT_FALSE(registry.findComponent(kCategory, "Disabled")->isAvailable());

    registry.findComponent(kCategory, "Disabled")->setAvailable(true);
    CmObject* made = registry.createInstance(nullptr, kCategory, "Disabled");
    ASSERT_NE(made, nullptr);
    made->release();
}

TEST(ComponentAvailabilityChoice, AFailedCreationLeavesTheFlag) {
    FComponentRegistry registry;
    registry.registerComponent(kCategory, "Refuses", 1, [](CmObject*, FComponentDescription*) -> CmObject* {
        return nullptr;
    });
    FComponentDescription* description = registry.findComponent(kCategory, "Refuses");
    EXPECT_EQ(description->createInstance(nullptr), nullptr);
    EXPECT_TRUE(description->isAvailable());
}

}  // namespace
