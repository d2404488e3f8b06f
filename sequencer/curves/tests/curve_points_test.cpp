// The points of a curve: sorted insertion, replacing, rescaling the ranges,
// mirroring, the segment search, equality and copies.
#include "curves/mlinearinterpolator.h"
#include "curves/mstepinterpolator.h"
#include "curvetestsupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

TEST(CurvePoints, AddPointKeepsXStrictlyIncreasing) {
    struct Case {
        PointList before;
        std::pair<double, double> added;
        int32 index;
        PointList after;
    };
    const Case cases[] = {
        {{}, {0.5, 1}, 0, {{0.5, 1}}},
        {{{0, 0}, {0.5, 0}, {1, 0}}, {0.5, 1}, -1, {{0, 0}, {0.5, 0}, {1, 0}}},
        {{{0, 0}, {0.5, 0}, {1, 0}}, {0.25, 1}, 1, {{0, 0}, {0.25, 1}, {0.5, 0}, {1, 0}}},
        {{{0, 0}, {1, 0}}, {-1, 2}, 0, {{-1, 2}, {0, 0}, {1, 0}}},
        {{{0, 0}, {1, 0}}, {2, 2}, 2, {{0, 0}, {1, 0}, {2, 2}}},
        {{{0, 0}}, {std::numeric_limits<double>::quiet_NaN(), 2}, -1, {{0, 0}}},
    };
    for (const Case& c : cases) {
        MLinearInterpolator curve;
        addPoints(curve, c.before);
        EXPECT_EQ(curve.addPoint(MPoint(c.added.first, c.added.second)), c.index);
        EXPECT_EQ(pointsOf(curve), c.after);
    }
}

TEST(CurvePoints, ReplacingOntoATakenXKeepsTheOldPoint) {
    MLinearInterpolator curve;
    addPoints(curve, {{0, 0}, {0.5, 1}, {1, 0}});
    EXPECT_EQ(curve.replacePointAt(1, MPoint(1, 5)), -1);
    EXPECT_EQ(pointsOf(curve), (PointList{{0, 0}, {0.5, 1}, {1, 0}}));
    EXPECT_EQ(curve.replacePointAt(3, MPoint(2, 5)), -1);
    EXPECT_EQ(curve.replacePointAt(-1, MPoint(2, 5)), -1);

    EXPECT_EQ(curve.replacePointAt(0, MPoint(0.75, 2)), 1);
    EXPECT_EQ(pointsOf(curve), (PointList{{0.5, 1}, {0.75, 2}, {1, 0}}));
    EXPECT_EQ(curve.replacePointAtX(1, MPoint(0.25, 3)), 0);
    EXPECT_EQ(curve.replacePointAtX(0.6, MPoint(3, 3)), -1);
    EXPECT_EQ(curve.replacePoint(MPoint(0.5, 9), MPoint(3, 3)), -1);
    EXPECT_EQ(curve.replacePoint(MPoint(0.5, 1), MPoint(3, 3)), 2);
    EXPECT_EQ(pointsOf(curve), (PointList{{0.25, 3}, {0.75, 2}, {3, 3}}));
}

TEST(CurvePoints, SetPointValueAndRemoval) {
    MLinearInterpolator curve;
    addPoints(curve, {{0, 0}, {1, 0}});
    EXPECT_TRUE(curve.setPointValue(MPoint(1, 4)));
    EXPECT_FALSE(curve.setPointValue(MPoint(0.5, 4)));
    EXPECT_FALSE(curve.removePointAt(2));
    EXPECT_TRUE(curve.removePointAt(0));
    EXPECT_EQ(pointsOf(curve), (PointList{{1, 4}}));
    EXPECT_EQ(curve.appendPoint(MPoint(0, 1)), 1);
    EXPECT_EQ(pointsOf(curve), (PointList{{1, 4}, {0, 1}}));
    curve.removeAllPoints();
    EXPECT_EQ(curve.getPointCount(), 0);
}

TEST(CurvePoints, RescalingTheRanges) {
    MLinearInterpolator curve;
    addPoints(curve, {{0, 0}, {0.5, 0.5}, {1, 1}});
    EXPECT_TRUE(curve.setXRange(0, 2));
    EXPECT_EQ(pointsOf(curve), (PointList{{0, 0}, {1, 0.5}, {2, 1}}));
    EXPECT_FALSE(curve.setXRange(0, 2));
    EXPECT_FALSE(curve.setXRange(3, 3));
    EXPECT_EQ(pointsOf(curve), (PointList{{0, 0}, {1, 0.5}, {2, 1}}));
    EXPECT_EQ(rangeOf(curve), (std::vector<double>{0, 2, 0, 1}));

    EXPECT_TRUE(curve.setYLength(-2));
    EXPECT_EQ(pointsOf(curve), (PointList{{0, 0}, {1, -1}, {2, -2}}));
    EXPECT_TRUE(curve.setSize(1, 1));
    EXPECT_FALSE(curve.setSize(1, 1));
    EXPECT_EQ(pointsOf(curve), (PointList{{0, 0}, {0.5, 0.5}, {1, 1}}));
    EXPECT_TRUE(curve.offset(1, -1));
    EXPECT_EQ(pointsOf(curve), (PointList{{1, -1}, {1.5, -0.5}, {2, 0}}));
    EXPECT_EQ(rangeOf(curve), (std::vector<double>{0, 1, 0, 1}));

    MLinearInterpolator other;
    ASSERT_TRUE(other.setRange(-1, 1, 10, 20));
    EXPECT_TRUE(curve.copyRange(other));
    EXPECT_EQ(rangeOf(curve), rangeOf(other));
    // A range of width 0 cannot be rescaled from.
    MLinearInterpolator flat;
    addPoints(flat, {{1, 1}});
    flat.fitRangeToPoints();
    EXPECT_FALSE(flat.setXRange(0, 1));
}

TEST(CurvePoints, FitRangeToPoints) {
    MLinearInterpolator curve;
    addPoints(curve, {{-1, 3}, {2, -4}, {5, 0}});
    curve.fitRangeToPoints();
    EXPECT_EQ(rangeOf(curve), (std::vector<double>{-1, 5, -4, 3}));
    curve.removeAllPoints();
    curve.fitRangeToPoints();
    constexpr double kLargest = std::numeric_limits<double>::max();
    EXPECT_EQ(rangeOf(curve), (std::vector<double>{kLargest, -kLargest, kLargest, -kLargest}));
}

TEST(CurvePoints, Mirroring) {
    MLinearInterpolator curve;
    addPoints(curve, {{0, 0}, {0.25, 1}, {1, 0.5}});
    curve.reverse();
    EXPECT_EQ(pointsOf(curve), (PointList{{0, 0.5}, {0.75, 1}, {1, 0}}));
    curve.flipVertical();
    EXPECT_EQ(pointsOf(curve), (PointList{{0, 0.5}, {0.75, 0}, {1, 1}}));
    curve.flipBoth();
    EXPECT_EQ(pointsOf(curve), (PointList{{0, 0}, {0.25, 1}, {1, 0.5}}));

    MLinearInterpolator single;
    addPoints(single, {{0.25, 0.25}});
    single.flipBoth();
    EXPECT_EQ(pointsOf(single), (PointList{{0.25, 0.25}}));
}

TEST(CurvePoints, FindSegmentWalksFromTheHint) {
    MLinearInterpolator curve;
    int32 hint = 5;
    EXPECT_FALSE(curve.findSegment(0, hint));
    EXPECT_EQ(hint, 5);
    addPoints(curve, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    struct Case {
        int32 start;
        double x;
        int32 found;
    };
    const Case cases[] = {
        {2, -1, 0}, {0, 10, 3}, {-7, 1.5, 1}, {99, 1.5, 1}, {0, 3, 2},
        // A point at exactly x is not stepped onto from below, but kept from above.
        {0, 1, 0}, {1, 1, 1}, {3, 1, 1}, {2, 2, 2},
    };
    for (const Case& c : cases) {
        hint = c.start;
        EXPECT_TRUE(curve.findSegment(c.x, hint));
        EXPECT_EQ(hint, c.found) << "from " << c.start << " to " << c.x;
    }
}

TEST(CurvePoints, EqualityIsWithinATenBillionthOfTheRange) {
    MLinearInterpolator a;
    MLinearInterpolator b;
    addPoints(a, {{0, 0}, {0.5, 1}});
    addPoints(b, {{0, 0}, {0.5 + 5e-11, 1 - 5e-11}});
    EXPECT_TRUE(a.isEqual(&b));
    ASSERT_TRUE(b.setPointValue(MPoint(0.5 + 5e-11, 1 - 2e-10)));
    EXPECT_FALSE(a.isEqual(&b));

    MStepInterpolator step;
    addPoints(step, {{0, 0}, {0.5, 1}});
    EXPECT_FALSE(a.isEqual(&step));
    b.addPoint(MPoint(1, 1));
    EXPECT_FALSE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(nullptr));
}

TEST(CurvePoints, CopiesCloneThePoints) {
    MLinearInterpolator curve;
    curve.setRange(0, 2, -1, 1);
    addPoints(curve, {{0, 0}, {1, 1}});
    std::unique_ptr<MLinearInterpolator, void (*)(MLinearInterpolator*)> copy(
        curve.clone(), [](MLinearInterpolator* object) { object->release(); });
    ASSERT_TRUE(copy);
    EXPECT_EQ(pointsOf(*copy), pointsOf(curve));
    EXPECT_EQ(rangeOf(*copy), rangeOf(curve));
    EXPECT_NE(copy->getPointAt(0), curve.getPointAt(0));
    curve.setPointValue(MPoint(1, 0));
    EXPECT_EQ(copy->getPointAt(1)->y, 1);

    MStepInterpolator other;
    addPoints(other, {{5, 5}});
    MLinearInterpolator assigned;
    assigned.copyPoints(&other);
    assigned.copyPoints(nullptr);
    EXPECT_EQ(pointsOf(assigned), (PointList{{5, 5}}));
    assigned = curve;
    EXPECT_EQ(pointsOf(assigned), pointsOf(curve));
    EXPECT_NE(assigned.getPointAt(0), curve.getPointAt(0));
}

}  // namespace
