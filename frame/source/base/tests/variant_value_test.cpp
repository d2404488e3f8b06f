// The variant record of the plug-in interface: what it owns across copies,
// clears and assignments.
#include "base/cmobject.h"
#include "base/fvariantvalue.h"

#include <gtest/gtest.h>

namespace {

TEST(VariantValue, ACopyOwnsADuplicateOfAnUnownedText) {
    const char text[] = "text";
    FVariantValue original;
    original.setString(text, false);
    FVariantValue copy(original);
    EXPECT_EQ(copy.type, FVariantValue::kString | FVariantValue::kOwner);
    EXPECT_NE(copy.string, text);
    EXPECT_STREQ(copy.string, "text");
    copy.clear();
    EXPECT_EQ(copy.type, FVariantValue::kEmpty);
    EXPECT_EQ(original.string, text);
}

TEST(VariantValue, ACopyHoldsAReferenceOnItsObject) {
    auto* object = new CmObject;
    FVariantValue original;
    original.setObject(object, true);
    {
        FVariantValue copy;
        copy = original;
        EXPECT_EQ(object->getRefCount(), 2);
        EXPECT_TRUE(copy.isOwner());
    }
    EXPECT_EQ(object->getRefCount(), 1);
}

TEST(VariantValue, AssigningARecordToItselfKeepsItsValue) {
    FVariantValue value;
    value.setString("own", true);
    FVariantValue& same = value;
    value = same;
    EXPECT_STREQ(value.string, "own");
    value.setString(value.string, true);
    EXPECT_STREQ(value.string, "own");
}

TEST(VariantValue, NumbersCopyAsTheyAre) {
    FVariantValue value;
    value.setFloat(0.5);
    const FVariantValue copy(value);
    EXPECT_EQ(copy.type, FVariantValue::kFloat);
    EXPECT_EQ(copy.floatValue, 0.5);
    FVariantValue nothing;
    nothing.setString(nullptr, true);
    EXPECT_EQ(nothing.type, FVariantValue::kString);
    EXPECT_EQ(FVariantValue(nothing).string, nullptr);
}

}  // namespace
