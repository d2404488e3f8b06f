// The numeric helpers beside the curves.
#include "curves/numerichelpers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(NumericHelpers, Decibels) {
    EXPECT_EQ(toDecibels(0), -1000);
    EXPECT_EQ(toDecibels(-1), -1000);
    EXPECT_EQ(toDecibels(1), 0);
    EXPECT_DOUBLE_EQ(toDecibels(10), 20);
    EXPECT_NEAR(fromDecibels(-6), 0.501, 0.0005);
    EXPECT_DOUBLE_EQ(fromDecibels(20), 10);
    EXPECT_DOUBLE_EQ(fromDecibels(toDecibels(0.3)), 0.3);
}

TEST(NumericHelpers, ComparisonAndRounding) {
    EXPECT_TRUE(isNearlyEqual(1, 1, 0));
    EXPECT_TRUE(isNearlyEqual(1, 1.05, 0.1));
    EXPECT_FALSE(isNearlyEqual(1, 1.1, 0.1));
    EXPECT_FALSE(isNearlyEqual(1, 1 + 1e-15, 0));
    EXPECT_EQ(roundToNearest(2.5), 3);
    EXPECT_EQ(roundToNearest(-2.5), -2);
    EXPECT_EQ(roundToNearest(-2.6), -3);
}

TEST(NumericHelpers, NearestOfTwo) {
    EXPECT_EQ(nearestOf(1.0, 3.0, 2.0), 1.0);
    EXPECT_EQ(nearestOf(1.0, 3.0, 2.5), 3.0);
    constexpr int64 kMin = std::numeric_limits<int64>::min();
    constexpr int64 kMax = std::numeric_limits<int64>::max();
    EXPECT_EQ(nearestOf(int64(4), int64(8), int64(6)), 4);
    EXPECT_EQ(nearestOf(kMin, kMax, int64(1)), kMax);
    EXPECT_EQ(nearestOf(kMin, kMax, int64(-1)), kMin);
}

TEST(NumericHelpers, LineThroughTwoPoints) {
    double slope = 0;
    double offset = 0;
    lineThrough(1, 3, 3, 7, slope, offset);
    EXPECT_EQ(slope, 2);
    EXPECT_EQ(offset, 1);
}

}  // namespace
