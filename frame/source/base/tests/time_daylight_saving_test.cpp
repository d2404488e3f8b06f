// Local time through the system's zone rules: when daylight saving starts and
// ends, wall-clock and standard time, and values beyond 2038.
#include "base/cmtime.h"

#include "base/tests/timezonescope.h"
#include "services/cmdate.h"

#include <gtest/gtest.h>

namespace {

CmTime standard(int32 day, int32 month, int32 year, int32 hour, int32 minute = 0) {
    return CmTime::standardTime(CmDate(day, month, year), hour, minute, 0);
}

struct ChangeCase {
    const char* zone;
    int32 year;
    CmTime start, end;
};

TEST(TimeDaylightSaving, ChangesFollowTheZoneDatabase) {
    const ChangeCase cases[] = {
        {"Europe/Berlin", 2006, standard(26, 3, 2006, 2), standard(29, 10, 2006, 2)},
        {"Europe/Berlin", 2007, standard(25, 3, 2007, 2), standard(28, 10, 2007, 2)},
        {"Europe/Berlin", 2037, standard(29, 3, 2037, 2), standard(25, 10, 2037, 2)},
        {"Europe/Berlin", 2038, standard(28, 3, 2038, 2), standard(31, 10, 2038, 2)},
        {"America/New_York", 2006, standard(2, 4, 2006, 2), standard(29, 10, 2006, 1)},
        {"America/New_York", 2007, standard(11, 3, 2007, 2), standard(4, 11, 2007, 1)},
        {"America/New_York", 2037, standard(8, 3, 2037, 2), standard(1, 11, 2037, 1)},
        {"America/New_York", 2038, standard(14, 3, 2038, 2), standard(7, 11, 2038, 1)},
        {"Australia/Sydney", 2024, standard(6, 10, 2024, 2), standard(7, 4, 2024, 2)},
        {"UTC", 2024, CmTime(), CmTime()},
    };
    for (const ChangeCase& c : cases) {
        TimeZoneScope zone(c.zone);
        EXPECT_EQ(CmTime::daylightSavingStart(c.year).getSeconds(), c.start.getSeconds()) << c.zone << " " << c.year;
        EXPECT_EQ(CmTime::daylightSavingEnd(c.year).getSeconds(), c.end.getSeconds()) << c.zone << " " << c.year;
    }
}

TEST(TimeDaylightSaving, AppliesBetweenStartAndEnd) {
    TimeZoneScope zone("America/New_York");
    const struct {
        CmTime time;
        bool daylight;
    } cases[] = {
        {standard(11, 3, 2007, 1, 59), false}, {standard(11, 3, 2007, 2), true},
        {standard(4, 11, 2007, 0, 59), true},  {standard(4, 11, 2007, 1), false},
        {standard(15, 4, 2006, 12), true},     {standard(15, 3, 2006, 12), false},  // before the 2007 rules
        {standard(1, 7, 2040, 12), true},      {standard(1, 1, 2040, 12), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.time.isDaylightSaving(), c.daylight) << c.time.getSeconds();
}

TEST(TimeDaylightSaving, WallClockAddsTheShift) {
    TimeZoneScope zone("Europe/Berlin");
    const CmTime summer = standard(1, 7, 2024, 12, 30);
    EXPECT_EQ(summer.toWallClock().getSeconds(), summer.getSeconds() + 3600);
    EXPECT_EQ(summer.getHour(), 13);
    EXPECT_EQ(summer.getMinute(), 30);
    EXPECT_EQ(summer.getStandardHour(), 12);
    EXPECT_EQ(summer.getStandardMinute(), 30);

    const CmTime winter = standard(15, 1, 2024, 12, 30);
    EXPECT_EQ(winter.toWallClock().getSeconds(), winter.getSeconds());
    EXPECT_EQ(winter.getHour(), 12);
}

TEST(TimeDaylightSaving, LocalTimeIsStoredAsStandardTime) {
    TimeZoneScope zone("Europe/Berlin");
    const CmDate summerDay(1, 7, 2024), winterDay(15, 1, 2024);
    EXPECT_EQ(CmTime(summerDay, 13, 0, 0).getSeconds(), CmTime::standardTime(summerDay, 12, 0, 0).getSeconds());
    EXPECT_EQ(CmTime(winterDay, 13, 0, 0).getSeconds(), CmTime::standardTime(winterDay, 13, 0, 0).getSeconds());
    EXPECT_EQ(CmTime(summerDay, CmTime(summerDay, 9, 15, 42)).getSeconds(),
              CmTime::standardTime(summerDay, 8, 15, 42).getSeconds());
}

TEST(TimeDaylightSaving, ValuesBeyond2038KeepTheirMeaning) {
    TimeZoneScope zone("America/New_York");
    CmTime time;
    ASSERT_TRUE(time.setFromUtc(2224771200));  // 2040-07-01T16:00:00Z, 12:00 EDT
    EXPECT_GT(time.getSeconds(), int64(UINT32_MAX));
    EXPECT_EQ(time.getSeconds(), standard(1, 7, 2040, 11).getSeconds());
    EXPECT_EQ(time.getHour(), 12);

    CmDate day;
    day.setFromTime(time);
    EXPECT_EQ(day.getDayNumber(), CmDate::dayNumber(1, 7, 2040));
}

TEST(TimeDaylightSaving, UTCDateTimesCountFrom1904) {
    TimeZoneScope zone("Europe/Berlin");
    UTCDateTime moment;
    moment.lowSeconds = uint32(1719792000 + CmTime::kUTCDateTimeOffset);  // 2024-07-01T00:00:00Z
    CmTime time;
    ASSERT_TRUE(time.setFromUTCDateTime(moment));
    EXPECT_EQ(time.getSeconds(), standard(1, 7, 2024, 1).getSeconds());
}

TEST(TimeDaylightSaving, DateOfATimeIsTheWallClockDay) {
    {
        TimeZoneScope zone("UTC");
        CmDate date;
        date.setFromTime(CmTime(86399));
        EXPECT_EQ(date.getDayNumber(), CmDate::dayNumber(1, 1, 1901));
        date.setFromTime(CmTime(86400));
        EXPECT_EQ(date.getDayNumber(), CmDate::dayNumber(2, 1, 1901));
        EXPECT_EQ(CmTime::standardTime(CmDate(1, 1, 1901), 0, 0, 0).getSeconds(), 0);
    }
    TimeZoneScope zone("Europe/Berlin");
    CmDate date;
    date.setFromTime(standard(1, 7, 2024, 23, 30));  // 00:30 on the wall
    EXPECT_EQ(date.getDayNumber(), CmDate::dayNumber(2, 7, 2024));
}

}  // namespace
