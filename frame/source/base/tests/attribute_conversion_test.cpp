// Conversions between the kinds of attribute values: the typed getters of
// FAttributes convert integers and doubles into each other and parse texts;
// the entries themselves (and FAttributeListImp, which uses them) do not.
#include "attributetestobjects.h"
#include "base/cmstring.h"
#include "base/fattributelistimp.h"
#include "base/fattributes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

struct ConversionCase {
    const char* name;
    void (*store)(FAttributes& attributes);
    std::optional<int64> asInt;
    std::optional<double> asFloat;
};

const ConversionCase kConversions[] = {
    {"Integer5", [](FAttributes& a) { a.setInt("v", 5); }, 5, 5.0},
    {"Float2_5", [](FAttributes& a) { a.setFloat("v", 2.5); }, 2, 2.5},
    {"FloatMinus2_5", [](FAttributes& a) { a.setFloat("v", -2.5); }, -2, -2.5},
    {"TextBlanks42abc", [](FAttributes& a) { a.setString("v", "  42abc"); }, 42, 42.0},
    {"TextAbc", [](FAttributes& a) { a.setString("v", "abc"); }, 0, std::nullopt},
    {"BorrowedNullText", [](FAttributes& a) { a.setString("v", static_cast<const char*>(nullptr), false); },
     std::nullopt, std::nullopt},
    {"Object", [](FAttributes& a) { a.setObject("v", new NumberedThing(3), true); }, std::nullopt, std::nullopt},
    {"StringObject", [](FAttributes& a) { a.setObject("v", new CmString("7"), true); }, std::nullopt, std::nullopt},
    {"HugeFloat", [](FAttributes& a) { a.setFloat("v", 1e300); }, INT64_MAX, 1e300},
};

class AttributeConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(AttributeConversion, TypedGettersConvertOrLeaveTheOutputAlone) {
    FAttributes attributes;
    GetParam().store(attributes);

    int64 integer = -777;
    EXPECT_EQ(attributes.getInt("v", integer), GetParam().asInt.has_value());
    EXPECT_EQ(integer, GetParam().asInt.value_or(-777));

    double real = -777.0;
    EXPECT_EQ(attributes.getFloat("v", real), GetParam().asFloat.has_value());
    EXPECT_DOUBLE_EQ(real, GetParam().asFloat.value_or(-777.0));

    EXPECT_EQ(attributes.intValue("v"), GetParam().asInt.value_or(0));
    EXPECT_DOUBLE_EQ(attributes.floatValue("v"), GetParam().asFloat.value_or(0.0));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AttributeConversion, testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AttributeConversion, NarrowGettersKeepTheLowBits) {
    FAttributes attributes;
    attributes.setInt("300", 300);
    attributes.setInt("70000", 70000);
    attributes.setInt("big", (int64(1) << 32) + 5);

    int8 small = 0;
    uint8 byte = 0;
    int16 shortValue = 0;
    int32 word = 0;
    ASSERT_TRUE(attributes.getInt8("300", small));
    ASSERT_TRUE(attributes.getByte("300", byte));
    ASSERT_TRUE(attributes.getInt16("70000", shortValue));
    ASSERT_TRUE(attributes.getInt32("big", word));
    EXPECT_EQ(small, 44);
    EXPECT_EQ(byte, 44);
    EXPECT_EQ(shortValue, 4464);
    EXPECT_EQ(word, 5);

    int16 untouched = 9;
    EXPECT_FALSE(attributes.getShort("missing", untouched));
    EXPECT_EQ(untouched, 9);
}

TEST(AttributeConversion, BoolIsTrueOnlyAboveZero) {
    FAttributes attributes;
    const std::pair<int64, bool> cases[] = {{-1, false}, {0, false}, {1, true}, {2, true}};
    for (const auto& [stored, expected] : cases) {
        attributes.setInt("b", stored);
        bool out = !expected;
        ASSERT_TRUE(attributes.getBool("b", out));
        EXPECT_EQ(out, expected) << stored;
    }
}

TEST(AttributeConversion, TextsComeFromTextEntriesAndStringObjects) {
    FAttributes attributes;
    attributes.setString("owned", "abc");
    attributes.setString("empty", Orvanta::String());
    attributes.setString("nothing", static_cast<const char*>(nullptr), false);
    attributes.setObject("Object", new CmString("xyz"), true);
    attributes.setInt("number", 4);

    EXPECT_STREQ(attributes.getString("owned"), "abc");
    EXPECT_STREQ(attributes.getString("empty"), "");
    EXPECT_STREQ(attributes.getString("nothing"), "");
    EXPECT_STREQ(attributes.getString("Object"), "xyz");
    EXPECT_EQ(attributes.getString("number"), nullptr);
    EXPECT_EQ(attributes.getString("missing"), nullptr);

    Orvanta::String out("kept");
    EXPECT_FALSE(attributes.getString("number", out));
    EXPECT_STREQ(out.text(), "kept");
}

TEST(AttributeConversion, EntriesDoNotConvertBetweenIntegersAndDoubles) {
    FAttributeValue value;
    value.setFloat(2.5);
    EXPECT_EQ(value.getInt(), 0);
    value.setInt(5);
    EXPECT_EQ(value.getFloat(), 0.0);

    value.setObject(new CmString(" 12.5x"), FAttributeValue::kOwned);
    EXPECT_EQ(value.getInt(), 12);
    EXPECT_DOUBLE_EQ(value.getFloat(), 12.5);
    EXPECT_STREQ(value.getString(), " 12.5x");
}

TEST(AttributeConversion, TheListInterfaceReadsEntriesAsTheyAre) {
    auto* list = new FAttributeListImp;
    list->setInt("i", 5);
    list->setFloat("f", 2.5);
    list->setString("s", "17");

    EXPECT_EQ(list->getFloat("i"), 0.0);
    EXPECT_EQ(list->getInt("f"), 0);
    EXPECT_EQ(list->getInt("s"), 17);
    double real = -1.0;
    EXPECT_TRUE(list->getFloat("i", real));
    EXPECT_EQ(real, 0.0);
    EXPECT_FALSE(list->getFloat("missing", real));
    EXPECT_EQ(real, 0.0);
    list->release();
}

TEST(AttributeConversion, StoringUnderAKeyReplacesTheValueInPlace) {
    FAttributes attributes;
    attributes.setInt("a", 5);
    attributes.setString("Key", "upper");
    attributes.setString("key", "lower");
    attributes.setFloat("a", 2.5);

    const FAttributes::EntryList& entries = attributes.getEntries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_STREQ(entries.at(0)->getKey(), "a");
    EXPECT_EQ(entries.at(0)->kind(), FAttributeValue::kFloat);
    EXPECT_STREQ(entries.at(1)->getKey(), "Key");
    EXPECT_STREQ(entries.at(2)->getKey(), "key");
}

TEST(AttributeConversion, NullAndEmptyKeysAreTheSameKey) {
    FAttributes attributes;
    attributes.setInt(nullptr, 1);
    attributes.setInt("", 2);
    EXPECT_EQ(attributes.getEntries().size(), 1);
    EXPECT_EQ(attributes.intValue(nullptr), 2);
}

}  // namespace
