// Making and assigning strings: when a block exists, how counts cut the
// source, and the hand-over of blocks (adopt, detach, take, move).
#include "base/orvantastring.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>

using Orvanta::String;

namespace {

struct MadeCase {
    const char* name;
    String made;
    const char* expected;  // null: no block
};

class StringMade : public testing::TestWithParam<MadeCase> {};

TEST_P(StringMade, HoldsTheExpectedText) {
    const MadeCase& c = GetParam();
    if (!c.expected) {
        EXPECT_FALSE(c.made.hasBuffer());
        EXPECT_EQ(c.made.length(), 0);
        EXPECT_STREQ(c.made.text(), "");
    } else {
        ASSERT_TRUE(c.made.hasBuffer());
        EXPECT_STREQ(c.made.text(), c.expected);
    }
}

String assigned(const char* initial, const char* text, int32 count) {
    String s(initial);
    s.assign(text, count);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringMade,
    testing::Values(MadeCase{"Default", String(), nullptr}, MadeCase{"FromEmptyText", String(""), nullptr},
                    MadeCase{"FromNull", String(static_cast<const char*>(nullptr)), nullptr},
                    MadeCase{"CountZero", String("abc", 0), nullptr},
                    MadeCase{"FirstBytes", String("abc", 2), "ab"},
                    MadeCase{"CountBeyondTheZero", String("ab", 10), "ab"},
                    MadeCase{"FromStringWithCount", String(String("hello"), 4), "hell"},
                    MadeCase{"RepeatedChar", String(3, 'x'), "xxx"},
                    MadeCase{"RepeatedCharZeroTimes", String(0, 'x'), nullptr},
                    MadeCase{"AssignShorter", assigned("hello", "hi", -1), "hi"},
                    MadeCase{"AssignLonger", assigned("hi", "hello", -1), "hello"},
                    MadeCase{"AssignEmptyFreesTheBlock", assigned("hello", "", -1), nullptr},
                    MadeCase{"AssignCharsZeroTimes", String("abc").assignChars('z', 0), nullptr},
                    MadeCase{"AssignChars", String("abc").assignChars('z', 2), "zz"}),
    [](const testing::TestParamInfo<MadeCase>& info) { return info.param.name; });

TEST(StringAssign, OwnBufferIsLeftAlone) {
    String s("hello");
    const char* own = s.text();
    s.assign(own, 2);
    EXPECT_STREQ(s.text(), "hello");
}

TEST(StringAssign, PieceOfOwnTextIsCopiedBeforeTheBlockChanges) {
    String s("hello");
    s.assign(s.text() + 2);
    EXPECT_STREQ(s.text(), "llo");
}

TEST(StringAssign, SelfAssignmentKeepsTheText) {
    String s("hello");
    String& alias = s;
    s = alias;
    EXPECT_STREQ(s.text(), "hello");
}

TEST(StringAssign, CopiesAreIndependent) {
    String original("abc");
    String copy(original);
    copy.toUpper();
    EXPECT_STREQ(original.text(), "abc");
    EXPECT_STREQ(copy.text(), "ABC");
}

TEST(StringBlocks, AdoptUsesTheBlockAndDetachHandsItBack) {
    char* block = strdup("adopted");
    String s("old");
    s.adopt(block);
    EXPECT_EQ(s.text(), block);
    EXPECT_EQ(s.detach(), block);
    EXPECT_FALSE(s.hasBuffer());
    std::free(block);
}

TEST(StringBlocks, AdoptOfOwnBlockKeepsIt) {
    String s("same");
    char* own = const_cast<char*>(s.text());
    s.adopt(own);
    EXPECT_STREQ(s.text(), "same");
}

TEST(StringBlocks, TakeMovesTheBlock) {
    String source("moved");
    const char* block = source.text();
    String target("old");
    target.take(source);
    EXPECT_EQ(target.text(), block);
    EXPECT_FALSE(source.hasBuffer());
    String moved(std::move(target));
    EXPECT_EQ(moved.text(), block);
    EXPECT_FALSE(target.hasBuffer());
}

TEST(StringResize, CutsKeepsAndFrees) {
    String s("hello");
    EXPECT_TRUE(s.resize(3));
    EXPECT_STREQ(s.text(), "hel");
    EXPECT_TRUE(s.resize(10));
    EXPECT_STREQ(s.text(), "hel");
    EXPECT_FALSE(s.resize(-1));
    EXPECT_STREQ(s.text(), "hel");
    EXPECT_TRUE(s.resize(0));
    EXPECT_FALSE(s.hasBuffer());
}

TEST(StringResize, NewBlockHoldsTheEmptyText) {
    String s;
    EXPECT_TRUE(s.resize(4));
    EXPECT_TRUE(s.hasBuffer());
    EXPECT_TRUE(s.isEmpty());
}

}  // namespace
