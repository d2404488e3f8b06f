// Long texts through the UTF-8 conversions, which write into room sized
// beforehand: every kind of character (one to four bytes, surrogate pairs) at
// every position, checked against the code points they came from, and a
// failure late in a long text still leaves the output untouched.
#include "platform/text/textcodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using plat::text::Charset;

void appendCodePoint(char32_t c, std::string& utf8, std::u16string& utf16) {
    if (c < 0x80) {
        utf8 += char(c);
    } else if (c < 0x800) {
        utf8 += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
        utf8 += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    } else {
        utf8 += {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
                 char(0x80 | (c & 0x3F))};
    }
    if (c < 0x10000) {
        utf16 += char16_t(c);
    } else {
        utf16 += char16_t(0xD800 + ((c - 0x10000) >> 10));
        utf16 += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

TEST(LongUtf8Text, EveryCharacterSizeConvertsBothWays) {
    const char32_t samples[] = {U'a', U'~', 0x7F, 0x80, 0xE9, 0x7FF, 0x800, 0x20AC, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF,
                                0x10000, 0x1F3B5, 0x10FFFF};
    std::mt19937 random(3);
    std::string utf8;
    std::u16string utf16;
    for (int i = 0; i < 200000; ++i) appendCodePoint(samples[random() % std::size(samples)], utf8, utf16);

    std::u16string decoded = u"previous";
    ASSERT_TRUE(plat::text::decode(Charset::Utf8, utf8, decoded));
    EXPECT_TRUE(decoded == utf16);
    std::string encoded = "previous";
    ASSERT_TRUE(plat::text::encode(Charset::Utf8, utf16, encoded));
    EXPECT_EQ(encoded, utf8);
}

TEST(LongUtf8Text, AFaultAtTheEndOfALongTextLeavesTheOutputAsItWas) {
    std::string utf8(100000, 'x');
    std::u16string utf16(100000, u'\u00e9');
    std::u16string decoded = u"kept";
    EXPECT_FALSE(plat::text::decode(Charset::Utf8, utf8 + "\xC3", decoded));
    EXPECT_TRUE(decoded == u"kept");
    std::string encoded = "kept";
    EXPECT_FALSE(plat::text::encode(Charset::Utf8, utf16 + u'\xD800', encoded));
    EXPECT_EQ(encoded, "kept");
}

}  // namespace
