// Base64 in place: the RFC 4648 examples, padding rules, bytes above 127.
#include "services/base64.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Pair {
    const char* text;
    const char* encoded;
};

void PrintTo(const Pair& pair, std::ostream* out) { *out << pair.encoded; }

class Base64RoundTrip : public ::testing::TestWithParam<Pair> {};

TEST_P(Base64RoundTrip, EncodesAndDecodesBack) {
    Orvanta::String text(GetParam().text);
    ASSERT_TRUE(encodeBase64(text));
    EXPECT_STREQ(text.text(), GetParam().encoded);
    ASSERT_TRUE(decodeBase64(text));
    EXPECT_STREQ(text.text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, Base64RoundTrip,
                         ::testing::Values(Pair{"abc", "YWJj"}, Pair{"ab", "YWI="}, Pair{"a", "YQ=="},
                                           Pair{"foobar", "Zm9vYmFy"}, Pair{"user:pw", "dXNlcjpwdw=="},
                                           Pair{"~\x7F?", "fn8/"}));

struct Refusal {
    bool (*convert)(Orvanta::String&);
    const char* text;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.text; }

class Base64Refusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(Base64Refusal, LeavesTheTextAsItWas) {
    Orvanta::String text(GetParam().text);
    EXPECT_FALSE(GetParam().convert(text));
    EXPECT_STREQ(text.text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Base64Refusal,
    ::testing::Values(Refusal{decodeBase64, ""}, Refusal{decodeBase64, "YQ="}, Refusal{decodeBase64, "Y=Q="},
                      Refusal{decodeBase64, "Y==="}, Refusal{decodeBase64, "===="}, Refusal{decodeBase64, "YW J"},
                      Refusal{decodeBase64, "YWJ\xC3"}, Refusal{decodeBase64, "YQ==YQ=="},
                      // Only 7-bit text on either side.
                      Refusal{decodeBase64, "//4/"}, Refusal{decodeBase64, "SsO8cmdlbjpwdw=="},
                      Refusal{decodeBase64, "gA=="}, Refusal{encodeBase64, "\x80"},
                      Refusal{encodeBase64, "\xFF\xFE?"}, Refusal{encodeBase64, "J\xC3\xBCrgen:pw"},
                      Refusal{encodeBase64, "user:p\xE9"}));

TEST(Base64, AnEmptyTextHasNoEncoding) {
    Orvanta::String text;
    EXPECT_FALSE(encodeBase64(text));
    EXPECT_STREQ(text.text(), "");
}

TEST(Base64, ADecodedTextEndsAtAZeroByte) {
    Orvanta::String text("YQBi");  // 'a', 0, 'b'
    ASSERT_TRUE(decodeBase64(text));
    EXPECT_STREQ(text.text(), "a");
}

}  // namespace
