// Times as text: the time of day in the user's locale, parsing it back, and
// duration texts.
#include "base/cmtime.h"

#include "base/tests/timezonescope.h"
#include "services/cmdate.h"

#include <gtest/gtest.h>

namespace {

class TimeText : public ::testing::Test {
protected:
    ScopedEnvironment locale{"LC_ALL", "C"};
    TimeZoneScope zone{"UTC"};
};

TEST_F(TimeText, ShowsTheWallClockTimeOfDay) {
    const CmTime time = CmTime::standardTime(CmDate(3, 5, 2041), 13, 5, 9);
    Orvanta::String text;
    EXPECT_TRUE(time.toText(text, true));
    EXPECT_STREQ(text.text(), "13:05:09");
    EXPECT_TRUE(time.toText(text, false));
    EXPECT_STREQ(text.text(), "13:05");
}

TEST_F(TimeText, DaylightSavingShowsInTheText) {
    TimeZoneScope berlin("Europe/Berlin");
    Orvanta::String text;
    EXPECT_TRUE(CmTime::standardTime(CmDate(1, 7, 2024), 12, 0, 0).toText(text, false));
    EXPECT_STREQ(text.text(), "13:00");
}

TEST_F(TimeText, ParsesATimeOfDay) {
    const struct {
        const char* text;
        int64 seconds;
    } cases[] = {{"13:05", 47100}, {"13:05:09", 47109}, {"0:00", 0}, {"23:59:59", 86399}, {"13:05:09 UTC", 47109}};
    for (const auto& c : cases) {
        CmTime time(5);
        EXPECT_TRUE(time.setFromString(c.text)) << c.text;
        EXPECT_EQ(time.getSeconds(), c.seconds) << c.text;
    }
}

TEST_F(TimeText, TextThatIsNoTimeLeavesTheValue) {
    for (const char* text : {"", "noon", "25:00", "13", "13:05 later"}) {
        CmTime time(5);
        EXPECT_FALSE(time.setFromString(text)) << text;
        EXPECT_EQ(time.getSeconds(), 5);
    }
    CmTime time(5);
    EXPECT_FALSE(time.setFromString(nullptr));
}

TEST_F(TimeText, DurationsNameTheirUnits) {
    const struct {
        int64 seconds;
        bool dropSeconds;
        const char* expected;
    } cases[] = {
        {3725, false, "1 hour, 2 minutes, 5 seconds"},
        {60, false, "60 seconds"},
        {60, true, "60 seconds"},
        {1, false, "1 second"},
        {0, false, "0 seconds"},
        {61, false, "1 minute, 1 second"},
        {7200, true, "2 hours"},
        {7205, true, "2 hours"},
        {7205, false, "2 hours, 5 seconds"},
        {125, true, "2 minutes, 5 seconds"},
        {90000, false, "25 hours"},
    };
    for (const auto& c : cases) {
        Orvanta::String text("old");
        CmTime(c.seconds).toDurationText(text, c.dropSeconds);
        EXPECT_STREQ(text.text(), c.expected) << c.seconds;
    }
}

}  // namespace
