// Searching strings for characters and texts, forwards and backwards, in the
// compare modes.
#include "base/orvantastring.h"

#include <gtest/gtest.h>

using Orvanta::String;

namespace {

struct SearchCase {
    const char* name;
    const char* haystack;  // null: no block
    const char* needle;
    int32 n;
    int32 mode;
    int32 first;
    int32 last;
};

class StringSearchText : public testing::TestWithParam<SearchCase> {};

TEST_P(StringSearchText, FindsFirstAndLastPosition) {
    const SearchCase& c = GetParam();
    String s(c.haystack);
    EXPECT_EQ(s.indexOf(c.needle, c.n, c.mode), c.first);
    EXPECT_EQ(s.lastIndexOf(c.needle, c.n, c.mode), c.last);
    String needle(c.needle);
    if (c.needle && c.needle[0]) {
        EXPECT_EQ(s.indexOf(needle, c.n, c.mode), c.first);
        EXPECT_EQ(s.lastIndexOf(needle, c.n, c.mode), c.last);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringSearchText,
    testing::Values(SearchCase{"Inside", "hello", "lo", -1, 1, 3, 3},
                    SearchCase{"Repeated", "abcabc", "bc", -1, 1, 1, 4},
                    SearchCase{"WholeText", "abc", "abc", -1, 1, 0, 0},
                    SearchCase{"FirstNBytes", "hello", "lox", 2, 1, 3, 3},
                    SearchCase{"NZero", "hello", "lo", 0, 1, -1, -1},
                    SearchCase{"LongerThanText", "hello", "hello world", -1, 1, -1, -1},
                    SearchCase{"Missing", "hello", "xy", -1, 1, -1, -1},
                    SearchCase{"NullNeedle", "hello", nullptr, -1, 1, -1, -1},
                    SearchCase{"NoBlock", nullptr, "a", -1, 1, -1, -1},
                    SearchCase{"IgnoringCase", "HeLLo", "ll", -1, 2, 2, 2},
                    SearchCase{"ExactMissesOtherCase", "HeLLo", "ll", -1, 1, -1, -1}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST(StringSearchChar, FirstAndLast) {
    String s("hello");
    EXPECT_EQ(s.indexOf('l'), 2);
    EXPECT_EQ(s.lastIndexOf('l'), 3);
    EXPECT_EQ(s.indexOf('x'), -1);
    EXPECT_EQ(s.lastIndexOf('x'), -1);
    EXPECT_EQ(s.indexOf('L', 2), 2);
    EXPECT_EQ(s.lastIndexOf('L', 2), 3);
    EXPECT_EQ(s.indexOf('L', 1), -1);
}

TEST(StringSearchChar, ZeroByteLastPositionIsTheLength) {
    EXPECT_EQ(String("hello").lastIndexOf('\0'), 5);
}

TEST(StringSearchChar, EmptyTextHasNoPosition) {
    EXPECT_EQ(String().indexOf('a'), -1);
    EXPECT_EQ(String().lastIndexOf('a'), -1);
}

TEST(StringSearchChar, ModeZeroFollowsTheCaseFlag) {
    bool saved = String::isCaseSensitive();
    String s("ABC");
    EXPECT_EQ(s.indexOf('b', 0), -1);
    String::setCaseSensitive(false);
    EXPECT_EQ(s.indexOf('b', 0), 1);
    EXPECT_EQ(s.indexOf("bc", -1, 0), 1);
    String::setCaseSensitive(saved);
}

}  // namespace
