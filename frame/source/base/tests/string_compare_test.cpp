// Comparing strings: absent texts, empty blocks and texts in the three modes,
// bounded comparison, and the per-thread case flag that mode 0 follows.
#include "base/orvantastring.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using Orvanta::String;

namespace {

enum class Kind { Absent, EmptyBlock, Text };

struct Operand {
    Kind kind;
    const char* text = nullptr;

    String make() const {
        String s;
        if (kind == Kind::EmptyBlock)
            s.resize(1);
        else if (kind == Kind::Text)
            s.assign(text);
        return s;
    }
    // The same operand as a C string: absent is null, an empty block is "".
    const char* cString() const {
        return kind == Kind::Absent ? nullptr : kind == Kind::EmptyBlock ? "" : text;
    }
};

const Operand absent{Kind::Absent};
const Operand emptyBlock{Kind::EmptyBlock};
Operand text(const char* t) { return {Kind::Text, t}; }

int sign(int32 value) { return (value > 0) - (value < 0); }

// Restores the calling thread's case flag.
class CaseFlagGuard {
public:
    explicit CaseFlagGuard(bool state) : saved(String::isCaseSensitive()) { String::setCaseSensitive(state); }
    ~CaseFlagGuard() { String::setCaseSensitive(saved); }

private:
    bool saved;
};

struct CompareCase {
    const char* name;
    Operand left;
    Operand right;
    int32 mode;
    bool caseFlag;
    int32 expected;
    bool exact;  // otherwise only the sign counts
};

class StringCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(StringCompare, AgainstStringAndCString) {
    const CompareCase& c = GetParam();
    CaseFlagGuard flag(c.caseFlag);
    String left = c.left.make();
    String right = c.right.make();
    int32 withString = left.compare(right, c.mode);
    int32 withCString = left.compare(c.right.cString(), c.mode);
    if (c.exact) {
        EXPECT_EQ(withString, c.expected);
        EXPECT_EQ(withCString, c.expected);
    } else {
        EXPECT_EQ(sign(withString), c.expected);
        EXPECT_EQ(sign(withCString), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringCompare,
    testing::Values(
        CompareCase{"AbsentVsText", absent, text("abc"), 1, true, 1, true},
        CompareCase{"AbsentVsTextIgnoringCase", absent, text("abc"), 2, true, 1, true},
        CompareCase{"TextVsAbsent", text("abc"), absent, 1, true, -1, true},
        CompareCase{"AbsentVsAbsent", absent, absent, 0, true, 0, true},
        CompareCase{"AbsentVsEmptyBlock", absent, emptyBlock, 1, true, 0, true},
        CompareCase{"EmptyBlockVsAbsent", emptyBlock, absent, 1, true, 0, true},
        CompareCase{"EmptyBlockVsText", emptyBlock, text("abc"), 1, true, -1, false},
        CompareCase{"TextVsEmptyBlock", text("abc"), emptyBlock, 1, true, 1, false},
        CompareCase{"EqualTexts", text("abc"), text("abc"), 1, true, 0, true},
        CompareCase{"SmallerText", text("abc"), text("abd"), 1, true, -1, false},
        CompareCase{"UpperVsLowerExact", text("ABC"), text("abc"), 1, true, -1, false},
        CompareCase{"UpperVsLowerExactWhateverTheFlag", text("ABC"), text("abc"), 1, false, -1, false},
        CompareCase{"AnyOtherModeIsExact", text("ABC"), text("abc"), 7, false, -1, false},
        CompareCase{"UpperVsLowerIgnoringCase", text("ABC"), text("abc"), 2, true, 0, true},
        CompareCase{"ModeZeroWithFlagSetIsExact", text("ABC"), text("abc"), 0, true, -1, false},
        CompareCase{"ModeZeroWithFlagClearIgnoresCase", text("ABC"), text("abc"), 0, false, 0, true}),
    [](const testing::TestParamInfo<CompareCase>& info) { return info.param.name; });

struct CompareNCase {
    const char* name;
    Operand left;
    Operand right;
    int32 n;
    int32 mode;
    int32 expectedWithString;
    int32 expectedWithCString;
    bool exact;
};

class StringCompareN : public testing::TestWithParam<CompareNCase> {};

TEST_P(StringCompareN, AgainstStringAndCString) {
    const CompareNCase& c = GetParam();
    String left = c.left.make();
    String right = c.right.make();
    int32 withString = left.compareN(right, c.n, c.mode);
    int32 withCString = left.compareN(c.right.cString(), c.n, c.mode);
    if (c.exact) {
        EXPECT_EQ(withString, c.expectedWithString);
        EXPECT_EQ(withCString, c.expectedWithCString);
    } else {
        EXPECT_EQ(sign(withString), c.expectedWithString);
        EXPECT_EQ(sign(withCString), c.expectedWithCString);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringCompareN,
    testing::Values(
        CompareNCase{"BeginsWith", text("abcdef"), text("abc"), -1, 1, 0, 0, true},
        CompareNCase{"DoesNotBeginWith", text("abcdef"), text("abd"), -1, 1, -1, -1, false},
        CompareNCase{"ShorterIsSmaller", text("ab"), text("abc"), 3, 1, -1, -1, true},
        CompareNCase{"LongerIsGreater", text("abc"), text("ab"), 3, 1, 1, 1, true},
        CompareNCase{"EqualShorterThanN", text("abc"), text("abc"), 10, 1, 0, 0, true},
        CompareNCase{"OnlyNBytesCount", text("abcX"), text("abcY"), 3, 1, 0, 0, true},
        CompareNCase{"PrefixIgnoringCase", text("ABCdef"), text("abc"), -1, 2, 0, 0, true},
        CompareNCase{"PrefixExact", text("ABCdef"), text("abc"), -1, 1, -1, -1, false},
        CompareNCase{"AbsentVsText", absent, text("abc"), -1, 1, -1, 1, true},
        CompareNCase{"AbsentVsAbsent", absent, absent, -1, 1, 0, 1, true},
        CompareNCase{"AbsentWithNZero", absent, text("abc"), 0, 1, 0, 0, true},
        CompareNCase{"TextVsAbsent", text("abc"), absent, 2, 1, 1, 1, true}),
    [](const testing::TestParamInfo<CompareNCase>& info) { return info.param.name; });

TEST(StringCaseFlag, StartsCaseSensitive) { EXPECT_TRUE(String::isCaseSensitive()); }

TEST(StringCaseFlag, ChangeOnOneThreadIsNotSeenByAnother) {
    std::promise<void> cleared;
    std::promise<void> checked;
    std::thread other([&] {
        String::setCaseSensitive(false);
        cleared.set_value();
        checked.get_future().wait();
        EXPECT_EQ(String("ABC").compare("abc", 0), 0);
    });
    cleared.get_future().wait();
    EXPECT_TRUE(String::isCaseSensitive());
    EXPECT_NE(String("ABC").compare("abc", 0), 0);
    checked.set_value();
    other.join();
}

TEST(StringCaseFlag, NewThreadStartsCaseSensitive) {
    CaseFlagGuard flag(false);
    bool seen = false;
    std::thread([&] { seen = String::isCaseSensitive(); }).join();
    EXPECT_TRUE(seen);
}

}  // namespace
