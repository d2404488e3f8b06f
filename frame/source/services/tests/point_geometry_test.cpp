// Distances, lengths and projections of plain points.
#include "services/point.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Orvanta::Point;

constexpr int32 kMin = std::numeric_limits<int32>::min();
constexpr int32 kMax = std::numeric_limits<int32>::max();

TEST(PointGeometry, Distances) {
    const struct {
        Point a, b;
        double distance;
    } cases[] = {
        {{0, 0}, {3, 4}, 5.0},
        {{3, 4}, {0, 0}, 5.0},
        {{-1, -1}, {2, 3}, 5.0},
        {{7, 7}, {7, 7}, 0.0},
        // Far-apart points: the difference does not fit in 32 bits.
        {{kMin, 0}, {kMax, 0}, 4294967295.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Orvanta::pointDistance(c.a, c.b), c.distance);
}

TEST(PointGeometry, VectorLengths) {
    EXPECT_DOUBLE_EQ(Orvanta::vectorLength({3, -4}), 5.0);
    EXPECT_DOUBLE_EQ(Orvanta::vectorLength({0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(Orvanta::vectorLength({kMin, 0}), 2147483648.0);
}

TEST(PointGeometry, Projections) {
    const struct {
        Point p, d, expected;
    } cases[] = {
        {{5, 3}, {1, 0}, {5, 0}},
        {{5, 3}, {0, 0}, {0, 0}},
        // t = 1/3: the result is cut, not rounded.
        {{1, 1}, {3, 0}, {1, 0}},
        {{2, 1}, {3, 0}, {2, 0}},
        // Negative results are cut towards zero.
        {{-5, 2}, {3, 0}, {-5, 0}},
        {{-1, 0}, {3, 3}, {0, 0}},
        {{4, 0}, {1, 1}, {2, 2}},
        {{3, 4}, {0, -2}, {0, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Orvanta::projectOntoDirection(c.p, c.d), c.expected)
            << "(" << c.p.x << ", " << c.p.y << ") onto (" << c.d.x << ", " << c.d.y << ")";
}

TEST(PointGeometry, ProjectionsBeyondTheRangeStopAtItsEnds) {
    // The projection's x is 1.2 times the range.
    EXPECT_EQ(Orvanta::projectOntoDirection({kMax, kMax}, {2, 1}).x, kMax);
    EXPECT_EQ(Orvanta::projectOntoDirection({kMin, kMin}, {2, 1}).x, kMin);
}

TEST(PointGeometry, TruncationHoldsWithinInt32) {
    const std::pair<double, int32> cases[] = {
        {1.9, 1}, {-1.9, -1}, {1e12, kMax}, {-1e12, kMin}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(Orvanta::truncateToInt32(value), expected) << value;
}

}  // namespace
