// Pieces of strings (sub-strings, spans, copies, concatenation), numbers read
// from text, and formatting into the fixed buffer.
#include "base/orvantastring.h"

#include <gtest/gtest.h>

#include <string>

using Orvanta::String;
using Orvanta::StringSpan;

namespace {

struct SubStringCase {
    int32 index;
    int32 count;
    const char* expected;
};

class StringSubString : public testing::TestWithParam<SubStringCase> {};

TEST_P(StringSubString, OfHello) {
    const SubStringCase& c = GetParam();
    EXPECT_STREQ(String("hello").subString(c.index, c.count).text(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringSubString,
                         testing::Values(SubStringCase{1, -1, "ello"}, SubStringCase{5, -1, ""},
                                         SubStringCase{1, 10, "ello"}, SubStringCase{1, 2, "el"},
                                         SubStringCase{-1, 2, ""}, SubStringCase{0, 0, ""}));

struct SpanCase {
    int32 index;
    int32 count;
    int32 start;
    int32 spanCount;
};

class StringSpanClamp : public testing::TestWithParam<SpanCase> {};

TEST_P(StringSpanClamp, OfHello) {
    const SpanCase& c = GetParam();
    String s("hello");
    StringSpan span = s.span(c.index, c.count);
    EXPECT_EQ(span.start, s.text() + c.start);
    EXPECT_EQ(span.count, c.spanCount);
    EXPECT_EQ(span.owner, &s);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringSpanClamp,
                         testing::Values(SpanCase{1, 3, 1, 3}, SpanCase{-3, 2, 0, 2}, SpanCase{9, 3, 4, 1},
                                         SpanCase{3, 10, 3, 2}, SpanCase{2, -1, 0, 0}));

TEST(StringSpanPiece, EmptyTextGivesCountZero) {
    String s;
    StringSpan span = s.span(2, 3);
    EXPECT_EQ(span.start, nullptr);
    EXPECT_EQ(span.count, 0);
}

TEST(StringSpanPiece, MakesAString) {
    String s("hello");
    EXPECT_STREQ(String(s.span(1, 3)).text(), "ell");
    EXPECT_STREQ(String(s.spanAt(2, -1)).text(), "llo");
    EXPECT_FALSE(String(StringSpan{}).hasBuffer());
}

struct CopyToCase {
    const char* name;
    int32 destSize;
    int32 index;
    int32 count;
    int32 result;
    const char* expected;  // what dest holds afterwards
};

class StringCopyTo : public testing::TestWithParam<CopyToCase> {};

TEST_P(StringCopyTo, OfHello) {
    const CopyToCase& c = GetParam();
    char dest[16] = "untouched";
    EXPECT_EQ(String("hello").copyTo(dest, c.destSize, c.index, c.count), c.result);
    EXPECT_STREQ(dest, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringCopyTo,
    testing::Values(CopyToCase{"Piece", 16, 1, 3, 3, "ell"}, CopyToCase{"Whole", 16, 0, -1, 5, "hello"},
                    CopyToCase{"ExactFit", 6, 0, -1, 5, "hello"},
                    CopyToCase{"WholeFromLaterIndex", 16, 1, -1, 0, "untouched"},
                    CopyToCase{"PastEnd", 16, 3, 3, 0, "untouched"},
                    CopyToCase{"NegativeIndex", 16, -1, 2, 0, "untouched"},
                    CopyToCase{"NoRoomForTheZero", 5, 0, -1, 0, "untouched"}),
    [](const testing::TestParamInfo<CopyToCase>& info) { return info.param.name; });

TEST(StringCopyToNull, WritesNothing) { EXPECT_EQ(String("hello").copyTo(nullptr, 16, 0, 2), 0); }

TEST(StringConcat, JoinsInOrder) {
    String ab("ab");
    EXPECT_STREQ(ab.concat("cd").text(), "abcd");
    EXPECT_STREQ(ab.concat(ab).text(), "abab");
    EXPECT_STREQ(Orvanta::concatStrings("x-", ab).text(), "x-ab");
    EXPECT_STREQ(Orvanta::concatStrings('<', ab).text(), "<ab");
    EXPECT_STREQ(Orvanta::concatStrings(ab, '>').text(), "ab>");
    EXPECT_STREQ(ab.text(), "ab");
    EXPECT_FALSE(String().concat(String()).hasBuffer());
}

struct ScanCase {
    const char* text;
    bool found;
    int32 value;
};

class StringScanNumber : public testing::TestWithParam<ScanCase> {};

TEST_P(StringScanNumber, ReadsTheFirstDigits) {
    const ScanCase& c = GetParam();
    int32 value = 77;
    EXPECT_EQ(String(c.text).scanNumber(value), c.found);
    EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringScanNumber,
                         testing::Values(ScanCase{"abc-42x", true, 42}, ScanCase{"abc", false, 0},
                                         ScanCase{nullptr, false, 0}, ScanCase{"7", true, 7},
                                         ScanCase{"n=4294967297", true, 1}));

TEST(StringToInt64, ParsesTheText) {
    EXPECT_EQ(String("-123456789012").toInt64(), -123456789012);
    EXPECT_EQ(String(" 42abc").toInt64(), 42);
    EXPECT_EQ(String().toInt64(), 0);
}

TEST(StringPrintf, Formats) {
    String s("old");
    s.printf("%d-%s", 7, "x");
    EXPECT_STREQ(s.text(), "7-x");
}

TEST(StringPrintf, CutsAt4095Bytes) {
    std::string longText(5000, 'q');
    String s;
    s.printf("%s", longText.c_str());
    EXPECT_EQ(s.length(), 4095);
    EXPECT_EQ(s.compareN(longText.c_str(), 4095, 1), 0);
}

TEST(StringCharCase, SingleBytes) {
    EXPECT_EQ(toLowerChar('A'), 'a');
    EXPECT_EQ(toLowerChar('1'), '1');
    EXPECT_EQ(toUpperChar('z'), 'Z');
    EXPECT_EQ(toUpperChar('-'), '-');
}

}  // namespace
