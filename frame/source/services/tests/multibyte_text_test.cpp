// Character walks over single- and double-byte texts: counting, indexing,
// cutting, searching and changing, and walks that stop at the terminating zero.
#include "services/multibytetext.h"

#include "services/languagesettings.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

namespace {

constexpr int32 kEnglish = LanguageSettings::kEnglish;
constexpr int32 kJapanese = LanguageSettings::kJapanese;
constexpr int32 kKorean = LanguageSettings::kKorean;

// "A", the two-byte character 82 A0, "B".
const char* const kJapaneseText = "\x41\x82\xA0\x42";

TEST(MultiByteText, JapaneseTextWalksByCharacters) {
    EXPECT_EQ(MultiByteText::characterCount(kJapanese, kJapaneseText), 3);
    char out[MultiByteText::kCharSize] = {'x', 'x', 'x'};
    ASSERT_TRUE(MultiByteText::getCharAt(kJapanese, kJapaneseText, 1, out));
    EXPECT_EQ(std::string(out, 3), std::string("\x82\xA0\0", 3));
    ASSERT_TRUE(MultiByteText::getCharAt(kJapanese, kJapaneseText, 2, out));
    EXPECT_EQ(std::string(out, 3), std::string("B\0\0", 3));
    EXPECT_FALSE(MultiByteText::getCharAt(kJapanese, kJapaneseText, 3, out));
    EXPECT_FALSE(MultiByteText::isCharAt(kJapanese, kJapaneseText, 1, '\xA0'));
    EXPECT_TRUE(MultiByteText::isCharAt(kJapanese, kJapaneseText, 2, 'B'));
    EXPECT_EQ(MultiByteText::findChar(kJapanese, kJapaneseText, 'B'), kJapaneseText + 3);
    EXPECT_EQ(MultiByteText::findChar(kJapanese, kJapaneseText, '\xA0'), nullptr);
}

TEST(MultiByteText, SecondBytesAreNeverChanged) {
    char text[] = "\x41\x82\xA0\x42";
    EXPECT_FALSE(MultiByteText::replaceChar(kJapanese, text, '\xA0', ' '));
    EXPECT_STREQ(text, kJapaneseText);
    EXPECT_FALSE(MultiByteText::setCharAt(kJapanese, text, 1, 'x'));
    EXPECT_TRUE(MultiByteText::setCharAt(kJapanese, text, 2, 'C'));
    EXPECT_STREQ(text, "\x41\x82\xA0\x43");
    // In a single-byte language the same byte is a character of its own.
    EXPECT_TRUE(MultiByteText::replaceChar(kEnglish, text, '\xA0', ' '));
    EXPECT_STREQ(text, "\x41\x82 \x43");
}

TEST(MultiByteText, FindsFirstAndLastSingleByteCharacters) {
    // Korean: 0xA1 0x2F is one character whose second byte is '/'.
    const char* text = "a/\xA1/b/";
    EXPECT_EQ(MultiByteText::characterCount(kKorean, text), 5);
    EXPECT_EQ(MultiByteText::findChar(kKorean, text, '/'), text + 1);
    EXPECT_EQ(MultiByteText::findLastChar(kKorean, text, '/'), text + 5);
    const char* lead = "\xA1/";
    EXPECT_EQ(MultiByteText::findLastChar(kKorean, lead, '/'), nullptr);
    EXPECT_EQ(MultiByteText::findLastChar(kEnglish, lead, '/'), lead + 1);
}

TEST(MultiByteText, Substrings) {
    struct Case {
        int32 language;
        const char* text;
        int32 first;
        int32 count;
        bool taken;
        std::string expected;
    };
    for (const Case& c : {
             Case{kEnglish, "abcdef", 2, 3, true, "cde"},
             Case{kEnglish, "abcdef", 2, -1, true, "cdef"},
             Case{kEnglish, "abcdef", 4, 10, true, "ef"},
             Case{kEnglish, "abcdef", 6, 1, false, ""},
             Case{kEnglish, "abcdef", -1, 1, false, ""},
             Case{kEnglish, "abcdef", 0, 0, false, ""},
             Case{kEnglish, "abcdef", 0, -2, false, ""},
             Case{kEnglish, "", 0, -1, false, ""},
             Case{kJapanese, kJapaneseText, 1, 1, true, "\x82\xA0"},
             Case{kJapanese, kJapaneseText, 1, -1, true, "\x82\xA0\x42"},
             Case{kJapanese, kJapaneseText, 3, 1, false, ""},
         }) {
        FString out("previous");
        EXPECT_EQ(MultiByteText::substring(c.language, c.text, c.first, c.count, out), c.taken)
            << c.text << " " << c.first << " " << c.count;
        EXPECT_EQ(std::string(out.text()), c.expected);
    }
}

// A lead byte right before the zero counts as a character of one byte that is
// never single-byte; no walk goes past the zero.
TEST(MultiByteText, TrailingLeadByteEndsAtTheZero) {
    char text[] = "a\x82";
    EXPECT_EQ(MultiByteText::characterCount(kJapanese, text), 2);
    char out[MultiByteText::kCharSize] = {'x', 'x', 'x'};
    ASSERT_TRUE(MultiByteText::getCharAt(kJapanese, text, 1, out));
    EXPECT_EQ(std::string(out, 3), std::string("\x82\0\0", 3));
    EXPECT_FALSE(MultiByteText::getCharAt(kJapanese, text, 2, out));
    EXPECT_FALSE(MultiByteText::setCharAt(kJapanese, text, 1, 'b'));
    EXPECT_EQ(MultiByteText::findLastChar(kJapanese, text, 'a'), text);
    FString piece;
    EXPECT_TRUE(MultiByteText::substring(kJapanese, text, 1, -1, piece));
    EXPECT_STREQ(piece.text(), "\x82");
}

// Indexes are checked against the text in single-byte languages too.
TEST(MultiByteText, IndexesBeyondTheTextAreRefused) {
    char text[] = "ab";
    char out[MultiByteText::kCharSize];
    for (int32 index : {-1, 2, 3, 100}) {
        EXPECT_FALSE(MultiByteText::setCharAt(kEnglish, text, index, 'x')) << index;
        EXPECT_FALSE(MultiByteText::isCharAt(kEnglish, text, index, 0)) << index;
        EXPECT_FALSE(MultiByteText::getCharAt(kEnglish, text, index, out)) << index;
    }
    EXPECT_STREQ(text, "ab");
    EXPECT_TRUE(MultiByteText::setCharAt(kEnglish, text, 1, 'x'));
    EXPECT_STREQ(text, "ax");
    EXPECT_FALSE(MultiByteText::isCharAt(kEnglish, nullptr, 0, 'a'));
    EXPECT_EQ(MultiByteText::characterCount(kEnglish, nullptr), 0);
}

// The forms without a language follow the system language, not the override.
class SystemLanguageText : public ::testing::Test {
protected:
    void SetUp() override {
        if (LanguageSettings::instance().systemLanguage() != kEnglish) GTEST_SKIP() << "needs an English system";
        LanguageSettings::instance().setLanguage(kJapanese);
    }
    void TearDown() override { LanguageSettings::instance().setLanguage(kEnglish); }
};

TEST_F(SystemLanguageText, OverrideDoesNotChangeHowTextsSplit) {
    EXPECT_EQ(MultiByteText::characterCount(kJapaneseText), 4);
    EXPECT_EQ(MultiByteText::countChar("a,b,,", ','), 3);
    char text[] = "Ab\x82\x61";
    EXPECT_TRUE(MultiByteText::toUpper(text));
    EXPECT_STREQ(text, "AB\x82\x41");
    EXPECT_TRUE(MultiByteText::toLower(text));
    EXPECT_STREQ(text, "ab\x82\x61");
    EXPECT_FALSE(MultiByteText::toLower(nullptr));
}

// Exits 0 when toUpper under a Japanese system language changed only the
// single-byte letters (82 61 is one character there).
[[noreturn]] void upperCaseUnderJapaneseLocale() {
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    char text[] = "ab\x82\x61z";
    const bool changed = LanguageSettings::instance().systemLanguage() == kJapanese && MultiByteText::toUpper(text);
    exit(changed && std::string(text) == "AB\x82\x61Z" ? 0 : 1);
}

TEST(MultiByteText, CaseChangesLeaveDoubleByteCharactersAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(upperCaseUnderJapaneseLocale(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
