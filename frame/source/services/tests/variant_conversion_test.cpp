// Reading a variant as an integer, a float, a text or an object, and holding
// texts and objects owned or borrowed.
#include "base/cmstring.h"
#include "base/cmtime.h"
#include "services/cmdate.h"
#include "services/cmvariant.h"
#include "services/tests/countedforeign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

struct Case {
    const char* name;
    std::function<void(CmVariant&)> make;
    int64 integer;
    double real;
    bool hasText;
    const char* text;
};

class ConversionTable : public testing::TestWithParam<Case> {};

TEST_P(ConversionTable, ReadsEveryKindEveryWay) {
    const Case& c = GetParam();
    CmVariant variant;
    c.make(variant);
    EXPECT_EQ(variant.getInt(), c.integer);
    EXPECT_DOUBLE_EQ(variant.getFloat(), c.real);
    Orvanta::String text("unchanged");
    EXPECT_EQ(variant.toString(text), c.hasText);
    EXPECT_STREQ(text.text(), c.text);
}

constexpr int64 kMax = std::numeric_limits<int64>::max();

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConversionTable,
    testing::Values(Case{"integer", [](CmVariant& v) { v.setInt(42); }, 42, 42.0, true, "42"},
                    Case{"negativeFloat", [](CmVariant& v) { v.setFloat(-2.7); }, -2, -2.7, true, "-2.70"},
                    Case{"hugeFloat", [](CmVariant& v) { v.setFloat(1e19); }, kMax, 1e19, true,
                         "10000000000000000000.00"},
                    Case{"numericText", [](CmVariant& v) { v.setString("12abc", true); }, 12, 12.0, true, "12abc"},
                    Case{"plainText", [](CmVariant& v) { v.setString("abc", true); }, 0, 0.0, true, "abc"},
                    Case{"hugeText", [](CmVariant& v) { v.setString("99999999999999999999", true); }, kMax, 1e20,
                         true, "99999999999999999999"},
                    Case{"nullText", [](CmVariant& v) { v.setString(nullptr, false); }, 0, 0.0, true, ""},
                    Case{"empty", [](CmVariant&) {}, 0, 0.0, false, "unchanged"},
                    Case{"nullObject", [](CmVariant& v) { v.setObject(nullptr); }, 0, 0.0, false, "unchanged"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(VariantConversion, NotANumberReadsAsZeroInteger) {
    CmVariant variant;
    variant.setFloat(std::nan(""));
    EXPECT_EQ(variant.getInt(), 0);
    EXPECT_TRUE(std::isnan(variant.getFloat()));
}

TEST(VariantConversion, StringObjectsGiveTheirTextOthersNone) {
    CmString string("hello");
    CmVariant variant;
    variant.setObject(&string);
    Orvanta::String text;
    EXPECT_TRUE(variant.toString(text));
    EXPECT_STREQ(text.text(), "hello");
    EXPECT_EQ(variant.getInt(), 0);

    CmVariant plain;
    CmObject object;
    plain.setObject(&object);
    text.assign("kept");
    EXPECT_FALSE(plain.toString(text));
    EXPECT_STREQ(text.text(), "kept");
}

TEST(VariantConversion, TimeObjectsGiveTheirDateAndTimeOfDay) {
    CmTime time(CmDate(17, 12, 2024), 14, 30, 0);
    CmVariant variant;
    variant.setObject(static_cast<CmObject*>(&time));
    Orvanta::String text;
    ASSERT_TRUE(variant.toString(text));
    CmDate date;
    date.setFromTime(time);
    Orvanta::String dateText;
    Orvanta::String timeText;
    date.format(dateText, 0);
    time.toText(timeText, false);
    EXPECT_FALSE(dateText.isEmpty());
    EXPECT_FALSE(timeText.isEmpty());
    EXPECT_EQ(std::string(text.text()), std::string(dateText.text()) + " " + timeText.text());
}

TEST(VariantConversion, ObjectsAreFoundByClass) {
    CmString string("x");
    CmVariant variant;
    variant.setObject(&string);
    EXPECT_EQ(variant.getObject("CmString"), &string);
    EXPECT_EQ(variant.getObject("CmObject"), &string);
    EXPECT_EQ(variant.getObject("CmVariant"), nullptr);
    variant.setInt(1);
    EXPECT_EQ(variant.getObject("CmObject"), nullptr);
}

TEST(VariantTexts, CopiedTextsAreOwnedBorrowedOnesNot) {
    char text[] = "borrowed";
    CmVariant variant;
    variant.setString(text, false);
    EXPECT_EQ(variant.getType(), CmVariant::kText);
    EXPECT_EQ(variant.getText(), text);

    variant.makeTextOwned();
    EXPECT_EQ(variant.getType(), CmVariant::kText | CmVariant::kOwned);
    EXPECT_NE(variant.getText(), text);
    text[0] = 'X';
    EXPECT_STREQ(variant.getText(), "borrowed");

    variant.setString(text, true);
    EXPECT_EQ(variant.getType(), CmVariant::kText | CmVariant::kOwned);
    EXPECT_STREQ(variant.getText(), "Xorrowed");
}

TEST(VariantTexts, MakeTextOwnedLeavesOtherKindsAlone) {
    CmVariant variant;
    variant.setString(nullptr, false);
    variant.makeTextOwned();
    EXPECT_EQ(variant.getType(), CmVariant::kText);
    variant.setInt(5);
    variant.makeTextOwned();
    EXPECT_EQ(variant.getType(), CmVariant::kInteger);
}

TEST(VariantTexts, SettingItsOwnTextAgainIsSafe) {
    CmVariant variant;
    variant.setString("same", true);
    variant.setString(variant.getText(), true);
    EXPECT_STREQ(variant.getText(), "same");
}

TEST(VariantObjects, CmObjectsAreHeldWithoutAReference) {
    auto* string = new CmString("held");
    CmVariant variant;
    variant.setObject(string);
    EXPECT_EQ(variant.getType(), CmVariant::kObject);
    EXPECT_EQ(string->getRefCount(), 1);
    variant.clear();
    EXPECT_EQ(string->getRefCount(), 1);
    string->release();
}

TEST(VariantObjects, ForeignObjectsAreWrappedAndReferenced) {
    CountedForeign foreign;
    {
        CmVariant variant;
        variant.setObject(&foreign);
        EXPECT_EQ(variant.getType(), CmVariant::kObject | CmVariant::kOwned);
        EXPECT_EQ(foreign.references, 2);
        CmObject* wrapper = variant.getObject("CmDelegatingUnknown");
        ASSERT_NE(wrapper, nullptr);
        void* found = nullptr;
        ASSERT_EQ(wrapper->queryInterface(Orvanta::FUnknown::iid.toTUID(), &found), kResultOk);
        EXPECT_EQ(found, &foreign);
        foreign.release();
    }
    EXPECT_EQ(foreign.references, 1);
}

TEST(VariantObjects, SetOwnedHandsTheReferenceToTheVariant) {
    auto* string = new CmString("given");
    CmVariant variant;
    variant.setObject(string);
    variant.setOwned(true);
    string->addRef();
    variant.clear();
    EXPECT_EQ(string->getRefCount(), 1);
    string->release();
}

}  // namespace
