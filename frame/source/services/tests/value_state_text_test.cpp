// The base value's state, switches and texts, including the bounded copies
// that plug-ins reach through IValue2.
#include "services/uvalue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A value whose text is given, for the copy tests.
struct TextValue : UValue {
    explicit TextValue(std::string text) : text(std::move(text)) {}
    void getString(Orvanta::String& out) const override { out.assign(text.c_str()); }
    std::string text;
};

TEST(ValueState, ANewValue) {
    UValue value;
    EXPECT_EQ(value.getIntValue(), 0);
    EXPECT_TRUE(value.isEnabled());
    EXPECT_EQ(value.getKind(), 1);
    EXPECT_EQ(value.getFlags(), 0x201u);
    EXPECT_EQ(value.getTag(), 0);
    EXPECT_EQ(value.getTarget(), nullptr);
    EXPECT_EQ(value.getMin(), 0);
    EXPECT_EQ(value.getMax(), 1);
    EXPECT_EQ(value.getValueType(), 0);
    Orvanta::String text;
    value.getString(text);
    EXPECT_STREQ(text.text(), "Off");
    EXPECT_TRUE(value.isTypeOf("UValue"));
    EXPECT_TRUE(value.isTypeOf("CmObject"));
    EXPECT_STREQ(value.getClassName(), "UValue");
}

TEST(ValueState, NumbersAndNormalizedForms) {
    UValue value;
    value.setIntValue(-3);
    EXPECT_EQ(value.getIntValue(), 1);
    EXPECT_EQ(value.getNormalized(), 1.0f);
    value.setNormalized(0.99f);
    EXPECT_EQ(value.getIntValue(), 0);
    value.setFloatValue(1.7f, false);
    EXPECT_EQ(value.getFloatValue(), 1.0f);
    value.setFloatValue(1e30f, false);  // held within int32, still on
    EXPECT_EQ(value.getIntValue(), 1);
    EXPECT_EQ(value.limitValue(-5), 0);
    EXPECT_EQ(value.limitValue(5), 1);
    value.setMin(4);
    value.setMaximum(9);
    EXPECT_EQ(value.getMinimum(), 0);
    EXPECT_EQ(value.getFloatMax(), 1.0f);
}

TEST(ValueState, FlagSwitches) {
    UValue value;
    EXPECT_FALSE(value.queryFlag(3));
    value.setFlag(4, true);
    value.setFlag(8, true);
    EXPECT_EQ(value.getFlags(), 0x201u);
    value.setFlag(1, true);
    value.setFlag(2, true);
    EXPECT_TRUE(value.queryFlag(1));
    EXPECT_TRUE(value.isGestureMode());
    EXPECT_TRUE(value.queryFlag(2));
    value.setFlagBit15(true);
    value.setFlagBit18(true);
    value.setKind(0x23);
    EXPECT_EQ(value.getFlags(), 0x4E203u);
    EXPECT_EQ(value.getKind(), 3);
    EXPECT_TRUE(value.getFlagBit15());
    EXPECT_TRUE(value.getFlagBit18());
    value.setEditingFlag(true);
    EXPECT_TRUE(value.isEditing());
}

TEST(ValueText, CStringIsCutAt127Bytes) {
    TextValue value(std::string(200, 'x'));
    char buffer[UValue::kCStringSize];
    std::memset(buffer, '?', sizeof buffer);
    value.getCString(buffer);
    EXPECT_EQ(std::strlen(buffer), 127u);
    EXPECT_EQ(buffer[127], 0);
    TextValue shortValue("On");
    shortValue.getCString(buffer);
    EXPECT_STREQ(buffer, "On");
}

struct CopyCase {
    const char* name;
    const char* text;
    bool withBuffer;
    bool withSize;
    int32 size;
    std::string copied;  // what the buffer holds afterwards
    int32 sizeAfter;
};

class ValueCopyString : public testing::TestWithParam<CopyCase> {};

TEST_P(ValueCopyString, CopiesWithinTheGivenSize) {
    const CopyCase& c = GetParam();
    TextValue value(c.text);
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    buffer[sizeof buffer - 1] = 0;
    int32 size = c.size;
    value.copyString(c.withBuffer ? buffer : nullptr, c.withSize ? &size : nullptr);
    EXPECT_EQ(std::string(buffer), c.copied);
    EXPECT_EQ(size, c.sizeAfter);
}

const std::string kUntouched(15, '#');

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueCopyString,
    testing::Values(CopyCase{"SizeQuery", "On", false, true, 0, kUntouched, 3},
                    CopyCase{"SizeQueryOfEmptyText", "", false, true, 0, kUntouched, 1},
                    CopyCase{"FitsWhole", "On", true, true, 16, "On", 16},
                    CopyCase{"CutToTheSize", "abcdefgh", true, true, 4, "abc", 4},
                    CopyCase{"SizeOne", "abc", true, true, 1, "", 1},
                    CopyCase{"SizeZeroWritesNothing", "abc", true, true, 0, kUntouched, 0},
                    CopyCase{"NegativeSizeWritesNothing", "abc", true, true, -4, kUntouched, -4},
                    CopyCase{"NoSizeWritesNothing", "abc", true, false, 7, kUntouched, 7}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

TEST(ValueText, DisplayStringAndParsing) {
    UValue value;
    value.setFromString("On");
    EXPECT_EQ(value.getIntValue(), 1);
    Orvanta::String text;
    value.getDisplayString(text, 2);
    EXPECT_STREQ(text.text(), "On");
    value.setFromString("Yes");
    EXPECT_EQ(value.getIntValue(), 0);
}

}  // namespace
