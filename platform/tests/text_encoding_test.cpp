#include "platform/text/textcodec.h"
#include "platform/text/utf16string.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using plat::text::Charset;
using plat::text::Utf16String;

namespace {

std::string bytes(std::initializer_list<unsigned char> list) { return std::string(list.begin(), list.end()); }

std::string encoded(Charset charset, std::u16string_view text) {
    std::string out = "untouched";
    EXPECT_TRUE(plat::text::encode(charset, text, out));
    return out;
}

}  // namespace

TEST(TextEncoding, Utf8CafeBecomesMacRomanBytes) {
    std::string out;
    ASSERT_TRUE(plat::text::convert(Charset::Utf8, "caf\xC3\xA9", Charset::MacRoman, out));
    EXPECT_EQ(out, bytes({0x63, 0x61, 0x66, 0x8E}));
}

TEST(TextEncoding, MacRomanHoldsTheCurrencySignAtDB) {
    std::u16string text;
    ASSERT_TRUE(plat::text::decode(Charset::MacRoman, "\xDB", text));
    EXPECT_EQ(text, u"\u00A4");
    std::string out = "kept";
    EXPECT_FALSE(plat::text::encode(Charset::MacRoman, u"\u20AC", out));
    EXPECT_EQ(out, "kept");
}

TEST(TextEncoding, EveryMacRomanByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    std::u16string text;
    ASSERT_TRUE(plat::text::decode(Charset::MacRoman, all, text));
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(encoded(Charset::MacRoman, text), all);
}

TEST(TextEncoding, AsciiRefusesHighBytesAndCharacters) {
    std::u16string text = u"kept";
    EXPECT_FALSE(plat::text::decode(Charset::Ascii, "ab\x80", text));
    EXPECT_EQ(text, u"kept");
    std::string out;
    EXPECT_FALSE(plat::text::encode(Charset::Ascii, u"caf\u00E9", out));
    EXPECT_EQ(encoded(Charset::Ascii, u"plain"), "plain");
}

TEST(TextEncoding, InvalidUtf8IsRefused) {
    const std::string cases[] = {
        "\xC0\x80",          // overlong zero
        "\xE0\x80\xAF",      // overlong slash
        "\xED\xA0\x80",      // encoded surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xE3\x81",          // cut short
        "\x80",              // stray continuation byte
        "\xFE",              // no such lead byte
        "a\xC3(",            // continuation byte missing
    };
    for (const std::string& input : cases) {
        std::u16string text = u"kept";
        EXPECT_FALSE(plat::text::decode(Charset::Utf8, input, text)) << input;
        EXPECT_EQ(text, u"kept");
    }
}

TEST(TextEncoding, Utf8RoundTripsOutsideMacRoman) {
    // Japanese, the euro sign, a Hangul syllable and a character above the BMP.
    const std::string utf8 = "\xE6\x97\xA5\xE6\x9C\xAC \xE2\x82\xAC \xED\x95\x9C \xF0\x9F\x8E\xB5";
    std::u16string text;
    ASSERT_TRUE(plat::text::decode(Charset::Utf8, utf8, text));
    EXPECT_EQ(text, u"\u65E5\u672C \u20AC \uD55C \U0001F3B5");
    EXPECT_EQ(encoded(Charset::Utf8, text), utf8);
}

TEST(TextEncoding, UnpairedSurrogatesDoNotEncode) {
    for (std::u16string text : {std::u16string(u"a\xD800"), std::u16string(u"\xDC00"), std::u16string(u"\xD800x")}) {
        std::string out;
        EXPECT_FALSE(plat::text::encode(Charset::Utf8, text, out));
    }
}

TEST(TextEncoding, ShiftJisX0213) {
    EXPECT_EQ(encoded(Charset::ShiftJisX0213, u"a\u3042"), bytes({0x61, 0x82, 0xA0}));
    // A kana with a combining mark is one code; the converter must be flushed for it.
    EXPECT_EQ(encoded(Charset::ShiftJisX0213, u"\u304B\u309A"), bytes({0x82, 0xF5}));
    std::u16string text;
    ASSERT_TRUE(plat::text::decode(Charset::ShiftJisX0213, bytes({0x82, 0xA0, 0x82, 0xF5}), text));
    EXPECT_EQ(text, u"\u3042\u304B\u309A");
}

TEST(TextEncoding, ShiftJisRefusesCutAndUnmappableText) {
    std::u16string text = u"kept";
    EXPECT_FALSE(plat::text::decode(Charset::ShiftJisX0213, bytes({0x61, 0x82}), text));
    EXPECT_EQ(text, u"kept");
    std::string out = "kept";
    EXPECT_FALSE(plat::text::encode(Charset::ShiftJisX0213, u"\uD55C", out));
    EXPECT_EQ(out, "kept");
}

// Backslash and tilde take the double-byte codes that decode to them, not
// 0x5C and 0x7E (the yen sign and the overline); the horizontal bar takes the
// dash's code, so text holding it no longer fails.
TEST(TextEncoding, ShiftJisKeepsBackslashAndTilde) {
    EXPECT_EQ(encoded(Charset::ShiftJisX0213, u"a\\b~c"), bytes({0x61, 0x81, 0x5F, 0x62, 0x81, 0xB0, 0x63}));
    EXPECT_EQ(encoded(Charset::ShiftJisX0213, u"\u304B\u2015"), bytes({0x82, 0xA9, 0x81, 0x5C}));
    EXPECT_EQ(encoded(Charset::ShiftJisX0213, u"\u00A5\u203E"), bytes({0x5C, 0x7E}));
    std::u16string text;
    ASSERT_TRUE(plat::text::decode(Charset::ShiftJisX0213, bytes({0x5C, 0x81, 0x5F, 0x7E, 0x81, 0xB0, 0x81, 0x5C}), text));
    EXPECT_EQ(text, u"\u00A5\\\u203E~\u2014");
}

// Every character the encoding holds comes back as itself, except those that
// share a code with another: they come back as the character of that code.
TEST(TextEncoding, EveryShiftJisCharacterRoundTrips) {
    const std::map<char32_t, char32_t> sharing{{U'\uFF3C', U'\\'}, {U'\uFF5E', U'~'}, {U'\u2015', U'\u2014'}};
    int encodable = 0;
    for (char32_t c = 0; c < 0x30000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        std::u16string one;
        if (c < 0x10000) {
            one.push_back(char16_t(c));
        } else {
            one.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            one.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        std::string out;
        if (!plat::text::encode(Charset::ShiftJisX0213, one, out)) continue;
        ++encodable;
        std::u16string back;
        ASSERT_TRUE(plat::text::decode(Charset::ShiftJisX0213, out, back)) << std::hex << uint32_t(c);
        const auto shared = sharing.find(c);
        std::u16string expected = one;
        if (shared != sharing.end()) expected = std::u16string(1, char16_t(shared->second));
        EXPECT_EQ(back, expected) << std::hex << uint32_t(c);
    }
    EXPECT_EQ(encodable, 11402);
}

TEST(TextEncoding, LongShiftJisTextRoundTrips) {
    std::u16string text(5000, u'\u3042');
    std::string out = encoded(Charset::ShiftJisX0213, text);
    EXPECT_EQ(out.size(), 10000u);
    std::u16string back;
    ASSERT_TRUE(plat::text::decode(Charset::ShiftJisX0213, out, back));
    EXPECT_EQ(back, text);
}

TEST(PlatformString, MadeFromBytesAndEncodedBack) {
    auto string = Utf16String::fromBytes("caf\xC3\xA9", Charset::Utf8);
    ASSERT_TRUE(string);
    EXPECT_EQ(string->length(), 4);
    EXPECT_EQ(string->toBytes(Charset::MacRoman), bytes({0x63, 0x61, 0x66, 0x8E}));
    EXPECT_FALSE(string->toBytes(Charset::Ascii));
    EXPECT_FALSE(Utf16String::fromBytes("\xFF", Charset::Utf8));
}

TEST(PlatformString, KeepsUnitsAsGiven) {
    Utf16String string(u"a\xD800");
    EXPECT_EQ(string.length(), 2);
    EXPECT_EQ(string.units(), u"a\xD800");
    EXPECT_FALSE(string.toBytes(Charset::Utf8));
    EXPECT_TRUE(Utf16String().isEmpty());
}

TEST(TextEncodingUtf8Check, AcceptsWellFormedTextOnly) {
    struct Case { std::string_view bytes; bool wellFormed; };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"caf\xC3\xA9", true},
        {"\xF0\x9F\x8E\xB5", true},
        {"caf\x8E", false},          // a Mac Roman e-acute
        {"\xC3", false},             // cut sequence
        {"\xC0\xAF", false},         // overlong form
        {"\xED\xA0\x80", false},     // surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(plat::text::isUtf8(c.bytes), c.wellFormed) << c.bytes;
}
