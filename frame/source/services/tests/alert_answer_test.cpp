// Alerts: the answer of the registered presenter, and the answer without one.
#include "services/ualert.h"

#include "services/tests/scriptedalert.h"

#include <gtest/gtest.h>

namespace {

TEST(AlertAnswer, NoPresenterAnswersNoButton) {
    EXPECT_EQ(UAlert::showWarning("Do you want to replace x?", "Replace", "Cancel"), 0);
}

TEST(AlertAnswer, PresenterSeesTheQuestionAndChoosesTheButton) {
    ScriptedAlert alert(2);
    EXPECT_EQ(UAlert::showWarning("Do you want to replace x?", "Replace", "Cancel"), 2);
    ASSERT_EQ(alert.asked.size(), 1u);
    EXPECT_EQ(alert.asked[0].message, "Do you want to replace x?");
    EXPECT_EQ(alert.asked[0].buttons, (std::vector<std::string>{"Replace", "Cancel"}));
}

TEST(AlertAnswer, PreviousPresenterComesBack) {
    ScriptedAlert outer(1);
    {
        ScriptedAlert inner(2);
        EXPECT_EQ(UAlert::showWarning("m", "a"), 2);
    }
    EXPECT_EQ(UAlert::showWarning("m", "a"), 1);
    EXPECT_EQ(outer.asked.size(), 1u);
}

}  // namespace
