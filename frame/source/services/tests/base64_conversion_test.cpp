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
                                           Pair{"\xFF\xFE?", "//4/"},
                                           Pair{"J\xC3\xBCrgen:pw", "SsO8cmdlbjpwdw=="}));

class Base64Refusal : public ::testing::TestWithParam<const char*> {};

TEST_P(Base64Refusal, LeavesTheTextAsItWas) {
    Orvanta::String text(GetParam());
    EXPECT_FALSE(decodeBase64(text));
    EXPECT_STREQ(text.text(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, Base64Refusal,
                         ::testing::Values("", "YQ=", "Y=Q=", "Y===", "====", "YW J", "YWJ\xC3", "YQ==YQ=="));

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
