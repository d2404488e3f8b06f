// Editing strings: appending, inserting, replacing and removing, with the
// index and count rules that leave a string unchanged when out of range.
#include "base/orvantastring.h"

#include <gtest/gtest.h>

#include <functional>

using Orvanta::String;

namespace {

struct EditCase {
    const char* name;
    const char* initial;
    std::function<void(String&)> edit;
    const char* expected;  // null: no block
};

class StringEdit : public testing::TestWithParam<EditCase> {};

TEST_P(StringEdit, GivesTheExpectedText) {
    const EditCase& c = GetParam();
    String s(c.initial);
    c.edit(s);
    if (!c.expected) {
        EXPECT_FALSE(s.hasBuffer()) << s.text();
    } else {
        EXPECT_STREQ(s.text(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Append, StringEdit,
    testing::Values(
        EditCase{"Text", "ab", [](String& s) { s.append("cd"); }, "abcd"},
        EditCase{"FirstBytes", "ab", [](String& s) { s.append("cdef", 2); }, "abcd"},
        EditCase{"ToAbsent", nullptr, [](String& s) { s.append("x"); }, "x"},
        EditCase{"CountZero", "ab", [](String& s) { s.append("cd", 0); }, "ab"},
        EditCase{"Null", "ab", [](String& s) { s.append(static_cast<const char*>(nullptr)); }, "ab"},
        EditCase{"ItsOwnBuffer", "ab", [](String& s) { s.append(s.text()); }, "ab"},
        EditCase{"ItselfAsString", "ab", [](String& s) { s.append(s); }, "ab"},
        EditCase{"PieceOfItsOwnText", "hello", [](String& s) { s.append(s.text() + 3); }, "hellolo"},
        EditCase{"Chars", "ab", [](String& s) { s.appendChars('-', 3); }, "ab---"},
        EditCase{"CharsZeroTimes", nullptr, [](String& s) { s.appendChars('-', 0); }, nullptr}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Insert, StringEdit,
    testing::Values(
        EditCase{"AtStart", "world", [](String& s) { s.insert(0, "hello "); }, "hello world"},
        EditCase{"AtEnd", "ab", [](String& s) { s.insert(2, "cd"); }, "abcd"},
        EditCase{"FirstBytesInMiddle", "ad", [](String& s) { s.insert(1, "bcx", 2); }, "abcd"},
        EditCase{"PastEnd", "ab", [](String& s) { s.insert(3, "x"); }, "ab"},
        EditCase{"NegativeIndex", "ab", [](String& s) { s.insert(-1, "x"); }, "ab"},
        EditCase{"String", "ad", [](String& s) { s.insert(1, String("bc")); }, "abcd"},
        EditCase{"Chars", "ad", [](String& s) { s.insertChars(1, '.', 2); }, "a..d"},
        EditCase{"CharsPastEnd", "ad", [](String& s) { s.insertChars(5, '.', 2); }, "ad"}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Replace, StringEdit,
    testing::Values(
        EditCase{"Shorter", "hello", [](String& s) { s.replace(1, 3, "a"); }, "hao"},
        EditCase{"Longer", "hello", [](String& s) { s.replace(1, 1, "EEE"); }, "hEEEllo"},
        EditCase{"CountPastEnd", "hello", [](String& s) { s.replace(1, 10, "XY"); }, "hXY"},
        EditCase{"NegativeCountToEnd", "hello", [](String& s) { s.replace(2, -1, "!"); }, "he!"},
        EditCase{"FirstBytesOfText", "hello", [](String& s) { s.replace(0, 0, "ab", 1); }, "ahello"},
        EditCase{"AtEnd", "ab", [](String& s) { s.replace(2, 0, "c"); }, "abc"},
        EditCase{"IndexPastEnd", "ab", [](String& s) { s.replace(3, 1, "c"); }, "ab"},
        EditCase{"WholeTextByNothing", "ab", [](String& s) { s.replace(0, -1, ""); }, nullptr},
        EditCase{"ByString", "hello", [](String& s) { s.replace(0, 1, String("J")); }, "Jello"},
        EditCase{"ByPieceOfItself", "hello", [](String& s) { s.replace(0, 2, s.text() + 3); }, "lollo"},
        EditCase{"ByChars", "hello", [](String& s) { s.replace(2, 1, '-', 3); }, "he---lo"}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Remove, StringEdit,
    testing::Values(
        EditCase{"Middle", "hello", [](String& s) { s.remove(1, 2); }, "hlo"},
        EditCase{"PastEndChangesNothing", "hello", [](String& s) { s.remove(4, 2); }, "hello"},
        EditCase{"NegativeIndex", "hello", [](String& s) { s.remove(-1, 1); }, "hello"},
        EditCase{"CountZero", "hello", [](String& s) { s.remove(1, 0); }, "hello"},
        EditCase{"ToEnd", "hello", [](String& s) { s.remove(2); }, "he"},
        EditCase{"EverythingFreesTheBlock", "hello", [](String& s) { s.remove(0); }, nullptr},
        EditCase{"CharLeadingRun", "aab", [](String& s) { s.removeChar('a'); }, "b"},
        EditCase{"CharTrailingRun", "baa", [](String& s) { s.removeChar('a'); }, "b"},
        EditCase{"CharZeroByte", "ab", [](String& s) { s.removeChar(0); }, "ab"}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Trim, StringEdit,
    testing::Values(
        EditCase{"WhiteSpace", " \t a b \n", [](String& s) { s.trim(); }, "a b"},
        EditCase{"OnlyWhiteSpace", "   ", [](String& s) { s.trim(); }, nullptr},
        EditCase{"Absent", nullptr, [](String& s) { s.trim(); }, nullptr},
        EditCase{"LettersOnly", "12ab3c45", [](String& s) { s.trimNonAlpha(true); }, "ab3c"},
        EditCase{"LettersAndDigits", "--ab1--", [](String& s) { s.trimNonAlpha(false); }, "ab1"},
        EditCase{"NoLetters", "123", [](String& s) { s.trimNonAlpha(true); }, nullptr}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Chars, StringEdit,
    testing::Values(
        EditCase{"ReplaceChar", "a.b.c", [](String& s) { s.replaceChar('.', '/'); }, "a/b/c"},
        EditCase{"LowerTouchesOnlyAscii", "AbZ\xC9", [](String& s) { s.toLower(); }, "abz\xC9"},
        EditCase{"UpperTouchesOnlyAscii", "azB\xE9", [](String& s) { s.toUpper(); }, "AZB\xE9"}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

struct ReplaceTextCase {
    const char* name;
    const char* initial;
    const char* what;
    const char* with;
    bool all;
    int32 result;
    const char* expected;
};

class StringReplaceText : public testing::TestWithParam<ReplaceTextCase> {};

TEST_P(StringReplaceText, AnswersHowManyWereReplaced) {
    const ReplaceTextCase& c = GetParam();
    String s(c.initial);
    EXPECT_EQ(s.replaceText(c.what, c.with, c.all), c.result);
    EXPECT_STREQ(s.text(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringReplaceText,
    testing::Values(
        ReplaceTextCase{"One", "Welcome to APP_NAME", "APP_NAME", "X", false, 1, "Welcome to X"},
        ReplaceTextCase{"FirstOnly", "a-a-a", "a", "b", false, 1, "b-a-a"},
        ReplaceTextCase{"AllSearchesBehindTheInsertion", "a-a-a", "a", "aa", true, 2, "aa-aa-aa"},
        ReplaceTextCase{"AllWithOneOccurrence", "a-b", "a", "c", true, 1, "c-b"},
        ReplaceTextCase{"ByNothing", "a-a", "-", "", true, 1, "aa"},
        ReplaceTextCase{"Absent", "abc", "x", "y", true, 0, "abc"},
        ReplaceTextCase{"EmptyWhat", "abc", "", "y", true, 0, "abc"},
        ReplaceTextCase{"NullWith", "abc", "b", nullptr, true, 0, "abc"}),
    [](const testing::TestParamInfo<ReplaceTextCase>& info) { return info.param.name; });

TEST(StringReplaceTextCase, FollowsTheCaseFlag) {
    bool saved = String::isCaseSensitive();
    String::setCaseSensitive(false);
    String s("Hello HELLO");
    EXPECT_EQ(s.replaceText("hello", "bye", true), 2);
    String::setCaseSensitive(saved);
    EXPECT_STREQ(s.text(), "bye bye");
}

}  // namespace
