#include "controls/ucontrol.h"
#include "editing/geditmodifiers.h"
#include "platform/testkit/fontlibrarysuppressions.h"
#include "testsupport/controlfixture.h"
#include "values/uintvalue.h"

TEST(EditModifiers, AGroupAnswersItsOptionsKeys) {
    auto* group = new GEditModifiers("Tools");
    group->addOption("Copy", 2);
    group->addOption("Copy", 8);  // the first assignment stays
    EXPECT_EQ(group->getModifierKeys("Copy"), 2);
    EXPECT_EQ(group->getModifierKeys("Move"), 0);
    EXPECT_FALSE(group->setModifierKeys("Move", 1));
    EXPECT_TRUE(group->setModifierKeys("Copy", 5));
    EXPECT_EQ(group->getModifierKeys("Copy"), 5);
    group->release();
}

using ControlModifierTest = ControlTest;

TEST_F(ControlModifierTest, TheResetClickAsksThePoolForTheUsersAssignment) {
    auto* value = new UIntDefValue(0, 100, 10);
    value->setIntValue(60);
    auto* control = new UControl(URect(0, 0, 20, 20), "c", value);
    pressWith(1, 4);
    // Before the start-up routine made the group the pool knows no assignment.
    ASSERT_EQ(GEditModifierPool::instance().findModifiers("Controls"), nullptr);
    EXPECT_FALSE(control->handleResetClick());

    ASSERT_TRUE(UControl::registerEditModifiers());
    GEditModifiers* group = GEditModifierPool::instance().findModifiers("Controls");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getModifierKeys("Reset to Default Value"), 4);
    EXPECT_TRUE(control->handleResetClick());
    EXPECT_EQ(value->getIntValue(), 10);

    value->setIntValue(60);
    group->setModifierKeys("Reset to Default Value", 2);
    EXPECT_FALSE(control->handleResetClick());
    pressWith(1, 2);
    EXPECT_TRUE(control->handleResetClick());
    EXPECT_EQ(value->getIntValue(), 10);
    group->setModifierKeys("Reset to Default Value", 4);
    control->release();
    value->release();
}
