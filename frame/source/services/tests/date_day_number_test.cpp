// Calendar dates as Julian day numbers: the day-number rule and its inverse,
// the setters, the constructors by day of year and by weekday, and names.
#include "services/cmdate.h"

#include <gtest/gtest.h>

namespace {

struct DayNumberCase {
    int32 day, month, year;
    uint32 expected;
};

TEST(DateDayNumber, FollowsTheGregorianCalendar) {
    const DayNumberCase cases[] = {
        {1, 1, 1901, 2415386},  {1, 1, 2000, 2451545},  {29, 2, 1900, 0},      {29, 2, 2000, 2451604},
        {29, 2, 2004, 2453065}, {29, 2, 2003, 0},       {31, 4, 2004, 0},      {0, 1, 2000, 0},
        {1, 13, 2000, 0},       {1, 0, 2000, 0},        {31, 12, 1999, 2451544}, {1, 1, 1600, 2305448},
        {1, 3, 2000, 2451605},  {15, 10, 1582, 2299161},
    };
    for (const DayNumberCase& c : cases)
        EXPECT_EQ(CmDate::dayNumber(c.day, c.month, c.year), c.expected) << c.day << "." << c.month << "." << c.year;
}

TEST(DateDayNumber, TwoDigitYearsCountFrom1900) {
    EXPECT_EQ(CmDate::dayNumber(1, 1, 99), CmDate::dayNumber(1, 1, 1999));
    EXPECT_EQ(CmDate::dayNumber(1, 1, 0), CmDate::dayNumber(1, 1, 1900));
    EXPECT_EQ(CmDate::dayNumber(1, 1, 100), 1757585u);  // year 100 itself
}

TEST(DateDayNumber, ComponentsInvertTheDayNumber) {
    const CmDate millennium(2451545u);
    EXPECT_EQ(millennium.getDay(), 1);
    EXPECT_EQ(millennium.getMonth(), 1);
    EXPECT_EQ(millennium.getYear(), 2000);

    for (uint32 n = CmDate::dayNumber(1, 1, 1890); n < CmDate::dayNumber(1, 1, 2110); ++n) {
        int32 d, m, y;
        CmDate::components(n, d, m, y);
        ASSERT_EQ(CmDate::dayNumber(d, m, y), n) << d << "." << m << "." << y;
    }
}

TEST(DateDayNumber, NoDateHasNoComponents) {
    const CmDate none;
    EXPECT_EQ(none.getDay(), 0);
    EXPECT_EQ(none.getMonth(), 0);
    EXPECT_EQ(none.getYear(), 0);
}

TEST(DateDayNumber, WeekdaysRunFromMondayToSunday) {
    EXPECT_EQ(CmDate(1, 1, 2000).getWeekday(), 6);     // Saturday
    EXPECT_EQ(CmDate(31, 10, 2004).getWeekday(), 7);   // Sunday
    EXPECT_EQ(CmDate(18, 12, 2023).getWeekday(), 1);   // Monday
}

TEST(DateDayNumber, SetMonthKeepsDayAndYearOrLeavesNoDate) {
    CmDate date(15, 1, 2001);
    EXPECT_TRUE(date.setMonth(6));
    EXPECT_EQ(date.getDayNumber(), CmDate::dayNumber(15, 6, 2001));

    CmDate endOfJanuary(31, 1, 2001);
    EXPECT_TRUE(endOfJanuary.setMonth(2));
    EXPECT_EQ(endOfJanuary.getDayNumber(), 0u);

    CmDate unchanged(15, 1, 2001);
    EXPECT_FALSE(unchanged.setMonth(13));
    EXPECT_FALSE(unchanged.setMonth(0));
    EXPECT_EQ(unchanged.getDayNumber(), CmDate::dayNumber(15, 1, 2001));
}

TEST(DateDayNumber, SetYearRefusesDatesThatDoNotExist) {
    CmDate leapDay(29, 2, 2004);
    EXPECT_FALSE(leapDay.setYear(2003));
    EXPECT_EQ(leapDay.getDayNumber(), CmDate::dayNumber(29, 2, 2004));
    EXPECT_TRUE(leapDay.setYear(2008));
    EXPECT_EQ(leapDay.getDayNumber(), CmDate::dayNumber(29, 2, 2008));
    EXPECT_TRUE(leapDay.setYear(96));
    EXPECT_EQ(leapDay.getYear(), 1996);

    CmDate none;
    EXPECT_FALSE(none.setYear(2000));
    EXPECT_EQ(none.getDayNumber(), 0u);
}

TEST(DateDayNumber, DayOfYearConstructor) {
    EXPECT_EQ(CmDate(0u, 0).getDayNumber(), CmDate::kEpochDay);
    EXPECT_EQ(CmDate(10u, 0).getDayNumber(), CmDate::kEpochDay + 10);
    EXPECT_EQ(CmDate(1u, 2000).getDayNumber(), CmDate::dayNumber(1, 1, 2000));
    EXPECT_EQ(CmDate(60u, 2004).getDayNumber(), CmDate::dayNumber(29, 2, 2004));
    EXPECT_EQ(CmDate(32u, 99).getDayNumber(), CmDate::dayNumber(1, 2, 1999));
    EXPECT_EQ(CmDate(1u, 100).getDayNumber(), CmDate::dayNumber(1, 1, 2000));
}

TEST(DateDayNumber, WeekdayConstructorGoesStrictlyBack) {
    const CmDate sunday(31, 10, 2004);
    EXPECT_EQ(CmDate(sunday, 7).getDayNumber(), CmDate::dayNumber(24, 10, 2004));
    EXPECT_EQ(CmDate(sunday, 6).getDayNumber(), CmDate::dayNumber(30, 10, 2004));
    EXPECT_EQ(CmDate(sunday, 1).getDayNumber(), CmDate::dayNumber(25, 10, 2004));
    EXPECT_EQ(CmDate(sunday, "saturday").getDayNumber(), CmDate::dayNumber(30, 10, 2004));
    EXPECT_EQ(CmDate(sunday, 0).getDayNumber(), 0u);
    EXPECT_EQ(CmDate(sunday, 8).getDayNumber(), 0u);
    EXPECT_EQ(CmDate(sunday, "Sun").getDayNumber(), 0u);
}

TEST(DateDayNumber, NamesAreFullEnglishNamesInAnyCase) {
    EXPECT_EQ(CmDate::monthFromName("march"), 3);
    EXPECT_EQ(CmDate::monthFromName("DECEMBER"), 12);
    EXPECT_EQ(CmDate::monthFromName("Mar"), 0);
    EXPECT_EQ(CmDate::monthFromName(nullptr), 0);
    EXPECT_EQ(CmDate::weekdayFromName("sunday"), 7);
    EXPECT_EQ(CmDate::weekdayFromName("Monday"), 1);
    EXPECT_EQ(CmDate::weekdayFromName("Mondays"), 0);
    EXPECT_EQ(CmDate(4, "july", 1976).getDayNumber(), CmDate::dayNumber(4, 7, 1976));
    EXPECT_EQ(CmDate(4, "Jul", 1976).getDayNumber(), 0u);
}

}  // namespace
