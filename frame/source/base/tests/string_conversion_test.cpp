#include "base/fstring.h"
#include "services/languagesettings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

using namespace Orvanta;
using plat::text::Utf16String;

namespace {

std::string bytesOf(const FString& s) { return std::string(s.text()); }

// Sets the user-interface language for one test and restores English.
class UiLanguage {
public:
    explicit UiLanguage(int32 code) { LanguageSettings::instance().setLanguage(code); }
    ~UiLanguage() { LanguageSettings::instance().setLanguage(LanguageSettings::kEnglish); }
};

}  // namespace

TEST(StringConversion, Utf8IntoTheDefaultMacRoman) {
    FString s("kept");
    ASSERT_TRUE(s.assignUtf8("caf\xC3\xA9"));
    EXPECT_EQ(bytesOf(s), "caf\x8E");
}

TEST(StringConversion, Utf8IntoAsciiFailsAndKeepsTheText) {
    FString s("kept");
    EXPECT_FALSE(s.assignUtf8("caf\xC3\xA9", kEncodingAscii));
    EXPECT_EQ(bytesOf(s), "kept");
    EXPECT_FALSE(s.assignUtf8(nullptr));
    EXPECT_FALSE(s.assignUtf8("\xC3"));
    EXPECT_EQ(bytesOf(s), "kept");
}

TEST(StringConversion, JapaneseInterfaceSwitchesTheDefaultToShiftJis) {
    EXPECT_EQ(FString::defaultEncoding(), kEncodingMacRoman);
    UiLanguage japanese(LanguageSettings::kJapanese);
    EXPECT_EQ(FString::defaultEncoding(), kEncodingShiftJisX0213);
    FString s;
    ASSERT_TRUE(s.assignUtf8("\xE3\x81\x82"));
    EXPECT_EQ(bytesOf(s), "\x82\xA0");
    auto string = s.createCFString();
    ASSERT_TRUE(string);
    EXPECT_EQ(string->units(), u"\u3042");
}

TEST(StringConversion, ExplicitEncodingPassesUnchanged) {
    UiLanguage japanese(LanguageSettings::kJapanese);
    FString s("\x8E");
    auto string = s.createCFString(kEncodingMacRoman);
    ASSERT_TRUE(string);
    EXPECT_EQ(string->units(), u"\u00E9");
}

TEST(StringConversion, Utf8TextOutsideMacRomanRoundTrips) {
    const char* utf8 = "\xE6\x97\xA5\xE6\x9C\xAC \xE2\x82\xAC \xF0\x9F\x8E\xB5";
    FString s;
    EXPECT_FALSE(s.assignUtf8(utf8));
    ASSERT_TRUE(s.assignUtf8(utf8, kEncodingUtf8));
    EXPECT_EQ(bytesOf(s), utf8);
    auto string = s.createCFString(kEncodingUtf8);
    ASSERT_TRUE(string);
    EXPECT_EQ(string->toBytes(plat::text::Charset::Utf8), utf8);
}

TEST(StringConversion, PlatformStrings) {
    FString none;
    auto empty = none.createCFString();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());

    FString s;
    ASSERT_TRUE(s.assignCFString(Utf16String(u"")));
    EXPECT_TRUE(s.hasBuffer());
    EXPECT_TRUE(s.isEmpty());

    FString kept("kept");
    EXPECT_FALSE(kept.assignCFString(Utf16String(u"\u3042")));
    EXPECT_FALSE(kept.assignCFString(Utf16String(u"a"), kEncodingUtf16));
    EXPECT_EQ(bytesOf(kept), "kept");
    EXPECT_FALSE(FString("\x82").createCFString(kEncodingAscii));
}

TEST(StringConversion, AssignUtf16TakesLowBytes) {
    const char16_t units[] = u"abc";
    struct Case {
        int32 count;
        const char* expected;
    } cases[] = {{-1, "abc"}, {4, "abc"}, {3, "ab"}, {1, ""}, {10, "abc"}};
    for (const Case& c : cases) {
        FString s("old");
        EXPECT_TRUE(s.assignUtf16(units, c.count));
        EXPECT_EQ(bytesOf(s), c.expected) << c.count;
    }
    FString s("old");
    ASSERT_TRUE(s.assignUtf16(units, 0));
    EXPECT_FALSE(s.hasBuffer());
    const char16_t wide[] = {0x0141, 0x00E9, 0};
    ASSERT_TRUE(s.assignUtf16(wide));
    EXPECT_EQ(bytesOf(s), "\x41\xE9");
}

TEST(StringConversion, CopyToUtf16EndsWithZeroInsideTheDestination) {
    FString s("abc");
    std::array<char16_t, 6> dest;
    dest.fill(u'#');
    ASSERT_TRUE(s.copyToUtf16(dest));
    EXPECT_EQ(std::u16string(dest.data(), 6), std::u16string(u"abc\0##", 6));

    dest.fill(u'#');
    ASSERT_TRUE(s.copyToUtf16(dest, 2));
    EXPECT_EQ(std::u16string(dest.data(), 3), std::u16string(u"a\0#", 3));

    // A destination smaller than the text is a bound, not an invitation.
    std::array<char16_t, 8> guarded;
    guarded.fill(u'#');
    ASSERT_TRUE(s.copyToUtf16(std::span(guarded).first(2)));
    EXPECT_EQ(std::u16string(guarded.data(), 3), std::u16string(u"a\0#", 3));

    guarded.fill(u'#');
    ASSERT_TRUE(FString().copyToUtf16(guarded));
    EXPECT_EQ(std::u16string(guarded.data(), 2), std::u16string(u"\0#", 2));
    guarded.fill(u'#');
    ASSERT_TRUE(s.copyToUtf16(guarded, 0));
    EXPECT_EQ(guarded[0], u'#');

    FString high("\xE9");
    ASSERT_TRUE(high.copyToUtf16(guarded));
    FString back;
    ASSERT_TRUE(back.assignUtf16(guarded.data()));
    EXPECT_EQ(bytesOf(back), "\xE9");
}

TEST(StringConversion, UnicodeIsAscii) {
    FString s;
    ASSERT_TRUE(s.assignUnicode(u"hello", 4));
    EXPECT_EQ(bytesOf(s), "hell");
    ASSERT_TRUE(s.assignUnicode(u"hi", -1));
    EXPECT_EQ(bytesOf(s), "hi");
    EXPECT_FALSE(s.assignUnicode(u"caf\u00E9", -1));
    EXPECT_EQ(bytesOf(s), "hi");
    ASSERT_TRUE(s.assignUnicode(nullptr, 0));
    EXPECT_FALSE(s.hasBuffer());

    std::array<char16_t, 4> dest;
    dest.fill(u'#');
    EXPECT_TRUE(FString("abcdef").copyToUnicode(dest));
    EXPECT_EQ(std::u16string(dest.data(), 4), u"abcd");
    dest.fill(u'#');
    EXPECT_TRUE(FString("abc").copyToUnicode(dest, 2));
    EXPECT_EQ(std::u16string(dest.data(), 4), u"ab##");
    EXPECT_FALSE(FString().copyToUnicode(dest));
    EXPECT_FALSE(FString("\x8E").copyToUnicode(dest));
}

TEST(StringConversion, Str255) {
    std::string text(300, 'x');
    text[254] = 'y';
    FString s(text.c_str());
    std::array<uint8, 256> dest{};
    ASSERT_TRUE(s.copyToStr255(dest));
    EXPECT_EQ(dest[0], 255);
    EXPECT_EQ(dest[255], 'y');

    FString back;
    ASSERT_TRUE(back.assignStr255(dest));
    EXPECT_EQ(back.length(), 255);

    ASSERT_TRUE(FString().copyToStr255(dest));
    EXPECT_EQ(dest[0], 0);

    const uint8 cut[] = {5, 'a', 'b'};
    FString kept("kept");
    EXPECT_FALSE(kept.assignStr255(cut));
    EXPECT_FALSE(kept.assignStr255({}));
    EXPECT_EQ(bytesOf(kept), "kept");
}

TEST(StringConversion, EmptyStringHasNoBuffer) {
    EXPECT_FALSE(FString::emptyString().hasBuffer());
    EXPECT_EQ(&FString::emptyString(), &FString::emptyString());
}
