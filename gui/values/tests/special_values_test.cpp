// Fractions, colours, dates and yes/no values: their texts, typed texts and
// the packed integer form of a fraction.
#include "drawing/ucolor.h"
#include "services/cmdate.h"
#include "values/tests/valueprobes.h"
#include "values/ucolorvalue.h"
#include "values/udatevalue.h"
#include "values/urationalvalue.h"
#include "values/uyesnovalue.h"

#include <gtest/gtest.h>

namespace {

std::string shown(const UValue& value) {
    Orvanta::String out;
    value.getString(out);
    return out.text();
}

TEST(RationalValues, NormalisingShowingAndTyping) {
    struct Case {
        bool positiveOnly;
        int32 n, d;
        const char* shown;
    };
    const Case cases[] = {
        {false, 1, 1, "1/1"},   {false, 3, 0, "3/1"},  {false, 0, 4, "1/4"},  {false, -3, 4, "-3/4"},
        {false, -3, -4, "3/4"}, {true, -3, 4, "1/4"},  {true, 3, -4, "3/1"},
    };
    for (const Case& c : cases) {
        URationalValue value;
        value.setOptions(c.positiveOnly ? URationalValue::kPositiveOnly : 0);
        value.setRational(c.n, c.d);
        EXPECT_EQ(shown(value), c.shown) << c.n << "/" << c.d;
    }
    struct Typed {
        const char* text;
        const char* shown;
    };
    const Typed typed[] = {{"6/8", "6/8"}, {"2,5/4", "2/4"}, {"7", "7/1"}, {"0", "1/1"}};
    for (const Typed& t : typed) {
        URationalValue value;
        TargetCounter target;
        value.setTarget(&target, 0, false);
        value.setFromString(t.text);
        EXPECT_EQ(shown(value), t.shown) << t.text;
        EXPECT_EQ(target.told, 1) << t.text;
    }
}

TEST(RationalValues, ThePackedIntegerKeepsBothPartsApart) {
    URationalValue value;
    value.setIntValue(0x30004);
    EXPECT_EQ(shown(value), "3/4");
    EXPECT_EQ(value.getIntValue(), 0x30004);
    value.increment();
    EXPECT_EQ(shown(value), "4/4");
    value.setRational(3, -4);  // a negative denominator leaves the numerator
    EXPECT_EQ(value.getIntValue() >> 16, 3);
    value.setRational(40000, 4);  // no signed overflow
    EXPECT_EQ(value.getIntValue() & 0xFFFF, 4);
}

TEST(ColorValues, HexTextAndColours) {
    UColorValue value;
    value.setIntValue(0xFF8000);
    EXPECT_EQ(shown(value), "#FF8000");
    struct Case {
        const char* typed;
        int32 after;
    };
    const Case cases[] = {{"#00ff00", 0x00FF00}, {"255", 255}, {"xyz", 255}, {"", 255}};
    for (const Case& c : cases) {
        value.setFromString(c.typed);
        EXPECT_EQ(value.getIntValue(), c.after) << c.typed;
    }
    UColor color;
    value.setIntValue(0x123456);
    value.getColor(color);
    EXPECT_EQ(color.getRGB() & 0xFFFFFF, 0x123456u);
    value.setColor(UColor(uint32(0xABCDEF)));
    EXPECT_EQ(value.getIntValue(), 0xABCDEF);
}

TEST(DateValues, TodayWithinTheRangeAndUnreadableTextChangesNothing) {
    UDateValue value;
    CmDate today;
    today.setToday();
    EXPECT_EQ(value.getIntValue(), int32(today.getDayNumber()));
    EXPECT_TRUE(value.getFlagBit15());
    EXPECT_EQ(value.getMin(), int32(CmDate::dayNumber(1, 1, 1601)));
    value.setFromString("no date at all");
    EXPECT_EQ(value.getIntValue(), int32(today.getDayNumber()));
    EXPECT_FALSE(shown(value).empty());
}

TEST(YesNoValues, ShowYesOrNo) {
    UYesNoValue value;
    value.setIntValue(1);
    EXPECT_EQ(shown(value), "Yes");
    value.setFromString("Yes");  // only "On" switches on
    EXPECT_EQ(shown(value), "No");
}

}  // namespace
