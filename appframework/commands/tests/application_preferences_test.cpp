// The application's preferences carried into the program and read back.
#include "commands/gactionprocessorbase.h"
#include "commands/gapplication.h"
#include "values/ufloatvalue.h"
#include "services/uvalue.h"

#include <gtest/gtest.h>

namespace {

class CountedSends {
public:
    static void send() { ++count; }
    static inline int32 count = 0;
};

class ApplicationPreferences : public ::testing::Test {
protected:
    void TearDown() override { GActionProcessorBase::setMaxUndoSteps(-1); }
    GApplication application;
};

TEST_F(ApplicationPreferences, MaximumUndoTable) {
    GMaxUndoValue value;
    value.setTag(GApplication::kMaximumUndo);
    struct Case {
        const char* text;
        int32 limit;
        const char* shown;
    };
    const Case cases[] = {{"25", 25, "25"}, {"100000", -1, "\xE2\x88\x9E"}, {"none", -1, "\xE2\x88\x9E"},
                          {"", -1, "\xE2\x88\x9E"}, {"3", 3, "3"}};
    for (const Case& c : cases) {
        value.setFromString(c.text);
        application.onPreferenceChanged(&value, true);
        EXPECT_EQ(GActionProcessorBase::getMaxUndoSteps(), c.limit) << c.text;
        Orvanta::String shown;
        value.getString(shown);
        EXPECT_STREQ(shown.text(), c.shown);
    }
    GActionProcessorBase::setMaxUndoSteps(-1);
    value.setIntValue(5);
    application.onPreferenceChanged(&value, false);
    EXPECT_EQ(value.getIntValue(), GMaxUndoValue::kNoLimit);
}

TEST_F(ApplicationPreferences, AutoSaveIntervalInMinutes) {
    UFloatValue minutes(0.5f, 60.0f);
    minutes.setTag(GApplication::kAutoSaveInterval);
    minutes.setFloat(0.5f);
    application.onPreferenceChanged(&minutes, true);
    EXPECT_EQ(application.getAutoSaveInterval(), 30000);
    application.setAutoSaveInterval(600000);
    application.onPreferenceChanged(&minutes, false);
    EXPECT_FLOAT_EQ(minutes.getFloatValue(), 10.0f);

    UIntValue notAFloat(0, 100);
    notAFloat.setTag(GApplication::kAutoSaveInterval);
    notAFloat.setIntValue(7);
    application.onPreferenceChanged(&notAFloat, true);
    EXPECT_EQ(application.getAutoSaveInterval(), 600000);
}

TEST_F(ApplicationPreferences, SwitchesAndChoicesRoundTrip) {
    struct Case {
        int32 id;
        int32 value;
    };
    const Case cases[] = {{GApplication::kShowTips, 0},    {GApplication::kAutoSave, 1},
                          {GApplication::kBackupFiles, 7}, {GApplication::kOnStartup, 3},
                          {GApplication::kKnobMode, 2},    {GApplication::kDragDelay, 350},
                          {GApplication::kSliderMode, 3},  {GApplication::kUsageProfile, 1},
                          {GApplication::kLiveResize, 0}};
    for (const Case& c : cases) {
        UIntValue value(0, 500);
        value.setTag(c.id);
        value.setIntValue(c.value);
        application.onPreferenceChanged(&value, true);
        value.setIntValue(499);
        application.onPreferenceChanged(&value, false);
        EXPECT_EQ(value.getIntValue(), c.value) << c.id;
    }
    application.setAutoSaveOn(false);
}

TEST_F(ApplicationPreferences, TheSendButtonSendsOncePerPress) {
    GApplication::setUsageProfileSender(&CountedSends::send);
    UIntValue button(0, 1);
    button.setTag(GApplication::kSendUsageProfile);
    button.setIntValue(1);
    application.onPreferenceChanged(&button, true);
    EXPECT_EQ(button.getIntValue(), 0);
    application.onPreferenceChanged(&button, true);  // the reset coming back
    EXPECT_EQ(CountedSends::count, 1);
    GApplication::setUsageProfileSender(nullptr);
}

}  // namespace
