// The rules of the constant, linear, step, power and equal-power curves.
#include "curves/mconstantinterpolator.h"
#include "curves/mlinearinterpolator.h"
#include "curves/mpowerinterpolator.h"
#include "curves/mstepinterpolator.h"
#include "curvetestsupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Sample {
    double x;
    double value;
};

void expectValues(const MInterpolator& curve, std::initializer_list<Sample> samples) {
    for (const Sample& sample : samples) EXPECT_DOUBLE_EQ(curve.getValue(sample.x), sample.value) << "at " << sample.x;
}

TEST(InterpolatorKinds, ConstantIgnoresThePoints) {
    MConstantInterpolator curve(0.75);
    expectValues(curve, {{-10, 0.75}, {0.5, 0.75}});
    addPoints(curve, {{0, 0}, {1, 1}});
    expectValues(curve, {{-10, 0.75}, {0.5, 0.75}, {1e9, 0.75}});
    int32 hint = 3;
    EXPECT_EQ(curve.getValue(0.5, hint), 0.75);
    EXPECT_EQ(hint, 3);
    expectValues(MConstantInterpolator(), {{1, 0}});
}

TEST(InterpolatorKinds, LinearExtrapolatesBeyondBothEnds) {
    MLinearInterpolator curve;
    expectValues(curve, {{0, 0}, {5, 0}});
    addPoints(curve, {{3, 7}});
    expectValues(curve, {{-1, 7}, {3, 7}, {10, 7}});

    curve.removeAllPoints();
    addPoints(curve, {{0, 0}, {1, 2}});
    expectValues(curve, {{0.25, 0.5}, {2, 4}, {-1, -2}, {1, 2}});

    addPoints(curve, {{2, 0}});
    expectValues(curve, {{1.5, 1}, {3, -2}, {0.5, 1}});
}

TEST(InterpolatorKinds, LinearSegmentsOfNoWidthAnswerAPoint) {
    MLinearInterpolator curve;
    addPoints(curve, {{0, 0}});
    curve.appendPoint(MPoint(0, 4));
    expectValues(curve, {{-1, 0}, {0, 4}, {1, 4}});
}

TEST(InterpolatorKinds, LinearHintFollowsSequentialEvaluation) {
    MLinearInterpolator curve;
    for (int32 i = 0; i <= 100; ++i) curve.addPoint(MPoint(i, i % 2));
    int32 hint = 0;
    for (double x = 0; x < 100; x += 0.25) {
        const double expected = std::fmod(x, 2.0) < 1 ? std::fmod(x, 1.0) : 1 - std::fmod(x, 1.0);
        ASSERT_DOUBLE_EQ(curve.getValue(x, hint), expected) << x;
        // A point at exactly x reached from below leaves the search on the segment before it.
        const int32 segment = x > 0 && x == std::floor(x) ? int32(x) - 1 : int32(x);
        ASSERT_EQ(hint, segment) << x;
    }
    // The kept hint is only where the search starts: any value still finds the segment.
    for (int32 start : {-5, 0, 57, 100, 1000}) {
        hint = start;
        EXPECT_DOUBLE_EQ(curve.getValue(42.5, hint), 0.5);
    }
}

TEST(InterpolatorKinds, StepHoldsEachPoint) {
    MStepInterpolator curve;
    expectValues(curve, {{1, 0}});
    addPoints(curve, {{0, 1}, {1, 5}, {2, 3}});
    expectValues(curve, {{0.5, 1}, {1.5, 5}, {5, 3}, {-1, 1}});

    // At a point's x the answer depends on where the search comes from.
    int32 hint = 0;
    EXPECT_EQ(curve.getValue(1, hint), 1);
    hint = 2;
    EXPECT_EQ(curve.getValue(1, hint), 5);
}

TEST(InterpolatorKinds, RecalculateRestartsTheSearch) {
    Counting<MStepInterpolator> step;
    addPoints(step, {{0, 1}, {1, 5}, {2, 3}});
    EXPECT_EQ(step.getValue(3), 3);
    EXPECT_EQ(step.getValue(1), 5);
    step.recalculate();
    EXPECT_EQ(step.changes, 1);
    EXPECT_EQ(step.getValue(1), 1);

    Counting<MLinearInterpolator> linear;
    linear.recalculate();
    EXPECT_EQ(linear.changes, 1);
}

TEST(InterpolatorKinds, PowerFitsItsExponentThroughTheMiddlePoint) {
    Counting<MPowerInterpolator> curve;
    addPoints(curve, {{0, 0}, {0.5, 0.25}, {1, 1}});
    curve.recalculate();
    EXPECT_EQ(curve.changes, 1);
    EXPECT_DOUBLE_EQ(curve.getExponent(), 2);
    EXPECT_FALSE(curve.isInverted());
    expectValues(curve, {{0.5, 0.25}, {-1, 0}, {2, 1}, {0, 0}, {1, 1}});

    curve.removeAllPoints();
    addPoints(curve, {{0, 1}, {0.5, 0.25}, {1, 0}});
    curve.recalculate();
    EXPECT_TRUE(curve.isInverted());
    EXPECT_DOUBLE_EQ(curve.getExponent(), 2);
    expectValues(curve, {{0, 1}, {1, 0}, {0.5, 0.25}});

    curve.removeAllPoints();
    addPoints(curve, {{0, 0}, {0.5, 0.25}, {1, 1}});
    curve.recalculate();
    EXPECT_FALSE(curve.isInverted());
}

TEST(InterpolatorKinds, PowerUsesTheRangeNotThePoints) {
    MPowerInterpolator curve;
    curve.setRange(2, 4, 10, 20);
    addPoints(curve, {{2, 10}, {3, 12.5}, {4, 20}});
    curve.recalculate();
    EXPECT_DOUBLE_EQ(curve.getExponent(), 2);
    expectValues(curve, {{3, 12.5}, {0, 10}, {5, 20}});
}

TEST(InterpolatorKinds, PowerKeepsItsExponentWithoutThreePointsOrOnAnEdge) {
    Counting<MPowerInterpolator> curve;
    addPoints(curve, {{0, 0}, {0.5, 0.25}, {1, 1}});
    curve.recalculate();
    const PointList others[] = {{{0, 0}, {1, 1}}, {{0, 0}, {0.25, 0.5}, {0.5, 0.25}, {1, 1}}};
    for (const PointList& points : others) {
        curve.removeAllPoints();
        addPoints(curve, points);
        curve.recalculate();
        EXPECT_EQ(curve.changes, 1);
        EXPECT_DOUBLE_EQ(curve.getExponent(), 2);
    }
    // Middle points on an edge of the range fit no finite positive exponent.
    for (const PointList& points : {PointList{{0, 0}, {0.5, 0}, {1, 1}}, PointList{{0, 0}, {0.5, 1}, {1, 1}},
                                    PointList{{0, 0}, {1, 0.5}, {2, 1}}, PointList{{0, 0}, {0.5, 2}, {1, 1}}}) {
        curve.removeAllPoints();
        addPoints(curve, points);
        curve.recalculate();
        EXPECT_DOUBLE_EQ(curve.getExponent(), 2);
        for (double x : {0.0, 0.25, 1.0}) EXPECT_TRUE(std::isfinite(curve.getValue(x)));
    }
}

TEST(InterpolatorKinds, EqualPowerPinsTheMiddlePoint) {
    Counting<MEqualPowerInterpolator> curve;
    addPoints(curve, {{0, 0}, {0.5, 0.1}, {1, 1}});
    curve.recalculate();
    EXPECT_EQ(curve.getPointAt(1)->y, 0.7071067811865476);
    EXPECT_DOUBLE_EQ(curve.getExponent(), 0.5);
    EXPECT_DOUBLE_EQ(curve.getValue(0.25), 0.5);
    EXPECT_EQ(curve.changes, 1);

    Counting<MEqualPowerInterpolator> two;
    addPoints(two, {{0, 0}, {1, 0.3}});
    two.recalculate();
    EXPECT_EQ(two.getPointAt(1)->y, 0.3);
    EXPECT_EQ(two.changes, 0);
}

TEST(InterpolatorKinds, CopiesKeepTheOwnFields) {
    MPowerInterpolator power;
    addPoints(power, {{0, 1}, {0.5, 0.25}, {1, 0}});
    power.recalculate();
    MPowerInterpolator copy(power);
    EXPECT_TRUE(copy.isInverted());
    EXPECT_DOUBLE_EQ(copy.getExponent(), 2);
    EXPECT_EQ(copy.getValue(0.5), power.getValue(0.5));
    MConstantInterpolator constant(3);
    EXPECT_EQ(MConstantInterpolator(constant).getValue(0), 3);
}

}  // namespace
