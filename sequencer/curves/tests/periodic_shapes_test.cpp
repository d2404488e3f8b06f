// The generated shapes: sine, square and triangle waves anchored on their
// first point, and the parabola.
#include "curves/mparabolainterpolator.h"
#include "curves/mwaveinterpolator.h"
#include "curvetestsupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PeriodicShapes, SineTakesItsHeightFromTwoPoints) {
    Counting<MSineInterpolator> sine;
    EXPECT_EQ(sine.getValue(0.25), 0);
    addPoints(sine, {{0, 0}, {1, 1}});
    sine.recalculate();
    EXPECT_EQ(sine.changes, 1);
    EXPECT_EQ(sine.getAmplitude(), 1);
    EXPECT_EQ(sine.getPeriod(), 1);
    EXPECT_DOUBLE_EQ(sine.getValue(0.25), 1);
    EXPECT_DOUBLE_EQ(sine.getValue(0.75), -1);
    // The full turn is 6.283185307, a little short of 2 pi, so one period
    // later the sine is not quite 0.
    EXPECT_EQ(sine.getValue(1), std::sin(6.283185307));
    EXPECT_NEAR(sine.getValue(1), -1.8e-10, 0.1e-10);

    sine.shift(0.25);
    EXPECT_DOUBLE_EQ(sine.getValue(0), 1);
    sine.scale(2);
    EXPECT_EQ(sine.getPeriod(), 2);
    EXPECT_EQ(sine.getPhase(), 0.5);
}

TEST(PeriodicShapes, ThreePointsAndAZeroPeriod) {
    Counting<MSineInterpolator> sine;
    addPoints(sine, {{0, 0}, {0.5, 3}, {1, 1}});
    sine.recalculate();
    EXPECT_EQ(sine.changes, 0);
    EXPECT_EQ(sine.getAmplitude(), 0);

    Counting<MSquareInterpolator> square;
    addPoints(square, {{2, 1}, {3, -1}});
    square.scale(0);
    EXPECT_EQ(square.getValue(2.5), 0);
    square.recalculate();
    EXPECT_EQ(square.getPeriod(), 80);
    EXPECT_EQ(square.getAmplitude(), 2);
}

TEST(PeriodicShapes, SetPeriodKeepsThePhaseInTheCycle) {
    MSineInterpolator sine;
    sine.shift(0.25);
    for (double refused : {0.0, -1.0, std::nan("")}) {
        sine.setPeriod(refused);
        EXPECT_EQ(sine.getPeriod(), 1);
        EXPECT_EQ(sine.getPhase(), 0.25);
    }
    sine.setPeriod(4);
    EXPECT_EQ(sine.getPeriod(), 4);
    EXPECT_EQ(sine.getPhase(), 1);

    sine.scale(0);
    EXPECT_EQ(sine.getPhase(), 0);
    sine.shift(0.5);
    sine.setPeriod(2);
    EXPECT_EQ(sine.getPeriod(), 2);
    EXPECT_EQ(sine.getPhase(), 0.5);
}

TEST(PeriodicShapes, SquareOnBothSidesOfTheOrigin) {
    MSquareInterpolator square;
    addPoints(square, {{0, 0}, {1, 1}});
    square.setDutyCycle(0.25);
    EXPECT_EQ(square.getAmplitude(), 1);
    struct Case {
        double x;
        double value;
    };
    const Case cases[] = {
        {0, 1}, {0.2, 1}, {0.25, -1}, {0.9, -1}, {1.1, 1}, {1.3, -1},
        // Left of the origin the cycle runs backwards: low for f in [-0.25, 0).
        {-0.1, -1}, {-0.25, -1}, {-0.3, 1}, {-0.9, 1}, {-1.1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(square.getValue(c.x), c.value) << c.x;
}

TEST(PeriodicShapes, TriangleRisesToItsPeakAndFalls) {
    Counting<MTriangleInterpolator> triangle;
    addPoints(triangle, {{1, 0}, {2, 2}});
    triangle.setPeriod(4);
    EXPECT_EQ(triangle.changes, 1);
    struct Case {
        double x;
        double value;
    };
    for (const Case& c :
         {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 1}, Case{5, 0}, Case{6, 1}, Case{0, 1}, Case{-1, 2}})
        EXPECT_DOUBLE_EQ(triangle.getValue(c.x), c.value) << c.x;

    triangle.shift(1);
    EXPECT_DOUBLE_EQ(triangle.getValue(1), 1);
    triangle.setDutyCycle(1);
    EXPECT_DOUBLE_EQ(triangle.getValue(3.5), 1.75);
    EXPECT_DOUBLE_EQ(triangle.getValue(4), 0);
}

TEST(PeriodicShapes, TriangleWithNoRiseJumpsThenFalls) {
    MTriangleInterpolator triangle;
    addPoints(triangle, {{0, 0}, {1, 1}});
    triangle.setDutyCycle(0);
    EXPECT_EQ(triangle.getValue(0), 0);
    EXPECT_NEAR(triangle.getValue(1e-9), 1, 1e-8);
    EXPECT_DOUBLE_EQ(triangle.getValue(0.25), 0.75);
    EXPECT_DOUBLE_EQ(triangle.getValue(0.75), 0.25);
    EXPECT_EQ(triangle.getValue(1), 0);
}

TEST(PeriodicShapes, ParabolaTurnsItsExponentByTheFlag) {
    Counting<MParabolaInterpolator> parabola;
    EXPECT_EQ(parabola.getValue(3), 0);
    addPoints(parabola, {{1, 0}, {3, 2}});
    parabola.recalculate();
    EXPECT_EQ(parabola.getExponent(), 2);
    EXPECT_EQ(parabola.getCoefficient(), 0.5);
    EXPECT_EQ(parabola.getValue(3), 2);
    EXPECT_EQ(parabola.getValue(-1), 2);

    parabola.setInverted(true);
    EXPECT_EQ(parabola.getExponent(), 0.5);
    EXPECT_DOUBLE_EQ(parabola.getValue(3), 2);
    const int changes = parabola.changes;
    parabola.setInverted(true);
    EXPECT_EQ(parabola.changes, changes);
    parabola.setInverted(false);
    EXPECT_EQ(parabola.getExponent(), 2);

    parabola.setExponent(3);
    EXPECT_EQ(parabola.getCoefficient(), 0.25);
}

TEST(PeriodicShapes, ParabolaCountsItsPoints) {
    Counting<MParabolaInterpolator> parabola;
    addPoints(parabola, {{1, 5}});
    parabola.recalculate();
    EXPECT_EQ(parabola.getCoefficient(), 1);
    EXPECT_EQ(parabola.getValue(4), 9);

    addPoints(parabola, {{2, 1}, {3, 3}});
    const int changes = parabola.changes;
    parabola.setExponent(0.5);
    EXPECT_EQ(parabola.changes, changes);
    EXPECT_EQ(parabola.getExponent(), 0.5);
    EXPECT_EQ(parabola.getCoefficient(), 1);

    // Points out of order (appended) make the coefficient negative.
    MParabolaInterpolator appended;
    appended.appendPoint(MPoint(2, 0));
    appended.appendPoint(MPoint(0, 4));
    appended.recalculate();
    EXPECT_EQ(appended.getCoefficient(), -1);
}

TEST(PeriodicShapes, CopiesKeepTheShape) {
    MTriangleInterpolator triangle;
    addPoints(triangle, {{0, 0}, {1, 1}});
    triangle.setDutyCycle(0.25);
    Held<MTriangleInterpolator> copy(triangle.clone());
    for (double x = -2; x <= 2; x += 0.125) EXPECT_EQ(copy->getValue(x), triangle.getValue(x)) << x;
    EXPECT_EQ(copy->getDutyCycle(), 0.25);
    MParabolaInterpolator parabola;
    parabola.setInverted(true);
    EXPECT_TRUE(MParabolaInterpolator(parabola).isInverted());
}

}  // namespace
