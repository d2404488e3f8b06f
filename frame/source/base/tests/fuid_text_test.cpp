// Identifiers: words and bytes, generation, and the two text forms with the
// buffer sizes they need.
#include "base/fuid.h"

#include <gtest/gtest.h>

#include <string>

using Orvanta::FUID;

namespace {

const FUID kSample(0x12345678, 0x9ABCDEF0, 0x0F1E2D3C, 0x4B5A6978);
const char* const kSampleText = "123456789ABCDEF00F1E2D3C4B5A6978";

TEST(FuidWords, StoreEachWordMostSignificantByteFirst) {
    uint8 bytes[16];
    kSample.copyBytes(bytes);
    EXPECT_EQ(bytes[0], 0x12);
    EXPECT_EQ(bytes[7], 0xF0);
    EXPECT_EQ(kSample.getLong1(), 0x12345678u);
    EXPECT_EQ(kSample.getLong2(), 0x9ABCDEF0u);
    EXPECT_EQ(kSample.getLong4(), 0x4B5A6978u);
    EXPECT_EQ(FUID(bytes), kSample);
}

TEST(FuidBytes, NullGivesTheInvalidIdentifier) {
    FUID id(static_cast<const uint8*>(nullptr));
    EXPECT_FALSE(id.isValid());
    EXPECT_TRUE(kSample.isValid());
    id = kSample;
    id.assignBytes(nullptr);
    EXPECT_EQ(id, FUID());
    kSample.copyBytes(nullptr);
}

TEST(FuidGenerate, MakesDistinctValidIdentifiers) {
    FUID first, second;
    ASSERT_TRUE(first.generate());
    ASSERT_TRUE(second.generate());
    EXPECT_TRUE(first.isValid());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.toTUID()[6] >> 4, 4);
}

TEST(FuidToString, WritesTheBytesAsUpperCaseDigits) {
    EXPECT_EQ(kSample.toString(), kSampleText);
    char buffer[FUID::kStringSize];
    ASSERT_TRUE(kSample.toString(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, kSampleText);
}

TEST(FuidToString, RefusesABufferTooSmall) {
    char buffer[FUID::kStringSize] = "untouched";
    EXPECT_FALSE(kSample.toString(buffer, FUID::kStringSize - 1));
    EXPECT_FALSE(kSample.toString(nullptr, FUID::kStringSize));
    EXPECT_STREQ(buffer, "untouched");
}

struct ParseCase {
    const char* name;
    const char* text;
    bool accepted;
};

class FuidFromString : public testing::TestWithParam<ParseCase> {};

TEST_P(FuidFromString, AcceptsExactlyThirtyTwoHexDigits) {
    FUID id(1, 2, 3, 4);
    const FUID before = id;
    EXPECT_EQ(id.fromString(GetParam().text), GetParam().accepted);
    if (GetParam().accepted)
        EXPECT_EQ(id.toString(), kSampleText);
    else
        EXPECT_EQ(id, before);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FuidFromString,
    testing::Values(ParseCase{"UpperCase", "123456789ABCDEF00F1E2D3C4B5A6978", true},
                    ParseCase{"LowerCase", "123456789abcdef00f1e2d3c4b5a6978", true},
                    ParseCase{"Null", nullptr, false}, ParseCase{"Empty", "", false},
                    ParseCase{"ThirtyOne", "123456789ABCDEF00F1E2D3C4B5A697", false},
                    ParseCase{"ThirtyThree", "123456789ABCDEF00F1E2D3C4B5A69780", false},
                    ParseCase{"LeadingNonHex", "ZZ000000000000000000000000000000", false},
                    ParseCase{"SecondDigitNonHex", "1Z000000000000000000000000000000", false},
                    ParseCase{"Spaces", "12345678 9ABCDEF00F1E2D3C4B5A697", false}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

struct PrintCase {
    int32 style;
    const char* text;
};

class FuidPrint : public testing::TestWithParam<PrintCase> {};

TEST_P(FuidPrint, FormatsTheFourWords) {
    EXPECT_EQ(kSample.print(GetParam().style), GetParam().text);
    char buffer[FUID::kPrintSize];
    EXPECT_EQ(kSample.print(buffer, sizeof buffer, GetParam().style), int32(std::strlen(GetParam().text)));
    EXPECT_STREQ(buffer, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FuidPrint,
    testing::Values(
        PrintCase{FUID::kInlineUID, "INLINE_UID (0x12345678, 0x9ABCDEF0, 0x0F1E2D3C, 0x4B5A6978)"},
        PrintCase{FUID::kDeclareUID, "DECLARE_UID (0x12345678, 0x9ABCDEF0, 0x0F1E2D3C, 0x4B5A6978)"},
        PrintCase{FUID::kFUID, "FUID (0x12345678, 0x9ABCDEF0, 0x0F1E2D3C, 0x4B5A6978)"},
        PrintCase{FUID::kClassIID,
                  "DECLARE_CLASS_IID (Interface, 0x12345678, 0x9ABCDEF0, 0x0F1E2D3C, 0x4B5A6978)"},
        PrintCase{42, "DECLARE_CLASS_IID (Interface, 0x12345678, 0x9ABCDEF0, 0x0F1E2D3C, 0x4B5A6978)"}));

TEST(FuidPrint, LongestStyleNeedsSeventyEightBytes) {
    char buffer[FUID::kPrintSize];
    EXPECT_EQ(kSample.print(buffer, FUID::kPrintSize, FUID::kClassIID), FUID::kPrintSize - 1);
    EXPECT_EQ(kSample.print(buffer, FUID::kPrintSize - 1, FUID::kClassIID), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(kSample.print(nullptr, FUID::kPrintSize, FUID::kFUID), 0);
}

}  // namespace
