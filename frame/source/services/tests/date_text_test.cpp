// Dates as text in the user's locale: the three styles, parsing the short
// style, and the bounded interface form.
#include "services/cmdate.h"

#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class DateText : public ::testing::Test {
protected:
    ScopedEnvironment locale{"LC_ALL", "C"};
};

TEST_F(DateText, FormatsTheThreeStyles) {
    const CmDate date(4, 7, 2009);
    const struct {
        int32 style;
        const char* expected;
    } cases[] = {{0, "07/04/09"}, {1, "Jul 4, 2009"}, {2, "July 4, 2009"}, {7, "07/04/09"}};
    for (const auto& c : cases) {
        Orvanta::String text;
        EXPECT_TRUE(date.format(text, c.style));
        EXPECT_STREQ(text.text(), c.expected) << "style " << c.style;
    }
}

TEST_F(DateText, NoDateIsNotFormatted) {
    Orvanta::String text("kept");
    EXPECT_FALSE(CmDate().format(text, 0));
    EXPECT_STREQ(text.text(), "kept");
}

TEST_F(DateText, ParsesTheShortStyle) {
    const struct {
        const char* text;
        uint32 expected;
    } cases[] = {
        {"12/31/99", CmDate::dayNumber(31, 12, 1999)},
        {"01/02/03", CmDate::dayNumber(2, 1, 2003)},
        {"12/31/1999", CmDate::dayNumber(31, 12, 1999)},
        {"2/30/04", 0},  // parses, but there is no such day
    };
    for (const auto& c : cases) {
        CmDate date(1u);
        EXPECT_TRUE(date.setFromString(c.text)) << c.text;
        EXPECT_EQ(date.getDayNumber(), c.expected) << c.text;
    }
}

TEST_F(DateText, TextThatIsNoDateLeavesTheDate) {
    for (const char* text : {"", "yesterday", "12/31", "12/31/99 and more", "13/01/99"}) {
        CmDate date(2451545u);
        EXPECT_FALSE(date.setFromString(text)) << text;
        EXPECT_EQ(date.getDayNumber(), 2451545u);
    }
    CmDate date(2451545u);
    EXPECT_FALSE(date.setFromString(nullptr));
}

TEST_F(DateText, InterfaceTextIsCutToTheBuffer) {
    CmDate date(4, 7, 2009);
    char text[Orvanta::IDate::kTextSize];
    EXPECT_EQ(date.toText(2, text, sizeof text), kResultOk);
    EXPECT_STREQ(text, "July 4, 2009");

    char small[5];
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(date.toText(2, small, sizeof small), kResultOk);
    EXPECT_STREQ(small, "July");

    EXPECT_EQ(CmDate().toText(0, text, sizeof text), kResultFalse);
    EXPECT_EQ(date.toText(0, nullptr, 10), 2);
    EXPECT_EQ(date.toText(0, text, 0), 2);
}

}  // namespace
