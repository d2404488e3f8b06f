// Alerts: the answer of the registered presenter, and the answer without one.
#include "services/ualert.h"

#include "platform/testkit/scriptedalert.h"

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

TEST(AlertAnswer, InformationWithoutPresenterAnswersNoButton) {
    EXPECT_EQ(UAlert::showInformation("Could not export song.txt"), 0);
}

TEST(AlertAnswer, InformationReachesThePresenterAsInformation) {
    ScriptedAlert alert(1);
    EXPECT_EQ(UAlert::showInformation("Could not export song.txt"), 1);
    EXPECT_EQ(UAlert::showInformation("Saved.", "Close", "Show"), 1);
    ASSERT_EQ(alert.asked.size(), 2u);
    EXPECT_EQ(alert.asked[0].kind, ScriptedAlert::Kind::information);
    EXPECT_EQ(alert.asked[0].message, "Could not export song.txt");
    EXPECT_TRUE(alert.asked[0].buttons.empty()) << "only the default button";
    EXPECT_EQ(alert.asked[1].kind, ScriptedAlert::Kind::information);
    EXPECT_EQ(alert.asked[1].buttons, (std::vector<std::string>{"Close", "Show"}));

    UAlert::showWarning("Do you want to replace x?", "Replace", "Cancel");
    ASSERT_EQ(alert.asked.size(), 3u);
    EXPECT_EQ(alert.asked[2].kind, ScriptedAlert::Kind::warning);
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

std::vector<std::string> pauses;
bool idlePaused = false;

bool recordPause(bool suspend) {
    pauses.push_back(suspend ? "pause" : "resume");
    const bool previous = idlePaused;
    idlePaused = suspend;
    return previous;
}

TEST(AlertAnswer, IdleWorkPausesWhileAnAlertIsUp) {
    pauses.clear();
    UAlert::setIdleSuspender(&recordPause);
    UAlert::showInformation("Nobody shows this.");
    EXPECT_TRUE(pauses.empty()) << "no presenter, no alert, no pause";

    ScriptedAlert alert(1);
    alert.whileShown([] { pauses.push_back(idlePaused ? "shown while paused" : "shown while idle runs"); });
    UAlert::showInformation("Saved.");
    UAlert::showWarning("Replace?", "Replace");
    EXPECT_EQ(pauses, (std::vector<std::string>{"pause", "shown while paused", "resume", "pause",
                                                "shown while paused", "resume"}));

    idlePaused = true;  // already paused further up: stays paused afterwards
    UAlert::showInformation("Nested.");
    EXPECT_TRUE(idlePaused);
    EXPECT_EQ(UAlert::setIdleSuspender(nullptr), &recordPause);
}

}  // namespace
