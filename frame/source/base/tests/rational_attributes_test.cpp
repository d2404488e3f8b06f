// The attribute form of a rational number: "Numerator" and "Denominator" as
// 64-bit integers, restored exactly as stored and only when both are there.
#include "base/cmrational.h"
#include "base/fattributes.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RationalAttributes, StoresBothFieldsAsIntegers) {
    FAttributes attributes;
    ASSERT_TRUE(CmRational(30000, 1001).storeAttributes(&attributes));

    const FAttributes::EntryList& entries = attributes.getEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_STREQ(entries.at(0)->getKey(), "Numerator");
    EXPECT_STREQ(entries.at(1)->getKey(), "Denominator");
    EXPECT_EQ(entries.at(0)->kind(), FAttributeValue::kInteger);
    EXPECT_EQ(entries.at(1)->kind(), FAttributeValue::kInteger);
    EXPECT_EQ(attributes.intValue("Numerator"), 30000);
    EXPECT_EQ(attributes.intValue("Denominator"), 1001);
}

TEST(RationalAttributes, RoundTripKeepsTheFieldsUnreduced) {
    constexpr int64 kLarge = std::numeric_limits<int64>::max();
    for (const auto& [numerator, denominator] :
         {std::pair<int64, int64>{30000, 1001}, {2, 4}, {-1, 0}, {kLarge, -kLarge}}) {
        FAttributes attributes;
        ASSERT_TRUE(CmRational(numerator, denominator).storeAttributes(&attributes));
        CmRational restored;
        ASSERT_TRUE(restored.restoreAttributes(&attributes));
        EXPECT_EQ(restored.getNumerator(), numerator);
        EXPECT_EQ(restored.getDenominator(), denominator);
    }
}

TEST(RationalAttributes, FloatsAndDecimalTextsAreAccepted) {
    FAttributes attributes;
    attributes.setFloat("Numerator", 24.9);
    attributes.setString("Denominator", "1001");
    CmRational restored;
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_EQ(restored.getNumerator(), 24);
    EXPECT_EQ(restored.getDenominator(), 1001);
}

TEST(RationalAttributes, AMissingFieldFailsAndChangesNothing) {
    for (const char* present : {"Numerator", "Denominator"}) {
        SCOPED_TRACE(present);
        FAttributes attributes;
        attributes.setInt(present, 5);
        CmRational restored(1, 3);
        EXPECT_FALSE(restored.restoreAttributes(&attributes));
        EXPECT_EQ(restored.getNumerator(), 1);
        EXPECT_EQ(restored.getDenominator(), 3);
    }
}

TEST(RationalAttributes, NoListIsAFailure) {
    CmRational rational(1, 2);
    EXPECT_FALSE(rational.storeAttributes(nullptr));
    EXPECT_FALSE(rational.restoreAttributes(nullptr));
}

}  // namespace
