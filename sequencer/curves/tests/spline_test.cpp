// The natural, framed and constrained splines: their fits, evaluation from the
// kept coefficients, copies, and curves whose points changed after the fit.
#include "curves/mconstrainedspline.h"
#include "curves/mlinearinterpolator.h"
#include "curves/mspline.h"
#include "curvetestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The second derivative by central differences.
double curvatureAt(const MInterpolator& curve, double x) {
    constexpr double h = 1e-4;
    return (curve.getValue(x + h) - 2 * curve.getValue(x) + curve.getValue(x - h)) / (h * h);
}

TEST(Spline, NaturalThroughThreePoints) {
    Counting<MSpline> spline;
    addPoints(spline, {{0, 0}, {1, 1}, {2, 0}});
    spline.recalculate();
    EXPECT_EQ(spline.changes, 1);
    EXPECT_EQ(spline.getSegmentCount(), 2);
    // Across the knot the third derivative jumps, which costs the difference quotient about h.
    EXPECT_NEAR(curvatureAt(spline, 1), -3, 1e-3);
    EXPECT_NEAR(curvatureAt(spline, 0.0001), -0.0003, 1e-4);
    for (const auto& [x, value] : PointList{{0.5, 0.6875}, {1.5, 0.6875}, {0, 0}, {1, 1}, {2, 0}})
        EXPECT_DOUBLE_EQ(spline.getValue(x), value) << x;
}

TEST(Spline, StraightPointsGiveTheLineEverywhere) {
    MSpline spline;
    addPoints(spline, {{0, 1}, {1, 3}, {2.5, 6}, {3, 7}});
    spline.recalculate();
    for (double x = -3; x <= 6; x += 0.125) EXPECT_NEAR(spline.getValue(x), 2 * x + 1, 1e-12) << x;

    MSpline two;
    addPoints(two, {{1, 1}, {2, 3}});
    two.recalculate();
    EXPECT_EQ(two.getSegmentCount(), 1);
    for (double x : {-1.0, 1.5, 4.0}) EXPECT_DOUBLE_EQ(two.getValue(x), 2 * x - 1);
}

TEST(Spline, FramedStaysInsideTheYRange) {
    MFramedSpline spline;
    // The range first: setting it later would rescale the points.
    spline.setRange(0, 2, 0, 0.5);
    addPoints(spline, {{0, 0}, {1, 1}, {2, 0}});
    spline.recalculate();
    EXPECT_EQ(spline.getValue(1), 0.5);
    EXPECT_EQ(spline.getValue(0.5), 0.5);
    EXPECT_EQ(spline.getValue(-1), 0);
    EXPECT_DOUBLE_EQ(spline.getValue(0.1), 0.1495);
}

TEST(Spline, ConstrainedKeepsPlateausFlat) {
    MConstrainedSpline spline;
    spline.setRange(0, 3, 0, 1);
    addPoints(spline, {{0, 0}, {1, 1}, {2, 1}, {3, 0}});
    spline.recalculate();
    for (double x = 0; x <= 3; x += 1.0 / 64) {
        const double value = spline.getValue(x);
        EXPECT_GE(value, -1e-12) << x;
        EXPECT_LE(value, 1 + 1e-12) << x;
        if (x >= 1 && x <= 2) {
            EXPECT_NEAR(value, 1, 1e-12) << x;
        }
    }
    for (const auto& [x, value] : PointList{{0, 0}, {1, 1}, {3, 0}}) EXPECT_NEAR(spline.getValue(x), value, 1e-12);

    MConstrainedSpline fitted;
    addPoints(fitted, {{0, 0}, {1, 1}, {2, 1}, {3, 0}});
    fitted.recalculate();
    fitted.fitRangeToPoints();
    EXPECT_EQ(rangeOf(fitted), (std::vector<double>{0, 3, 0, 1}));
    EXPECT_EQ(fitted.getValue(-1), 0);
    EXPECT_EQ(fitted.getValue(4), 1);
}

TEST(Spline, ConstrainedNeverOvershootsMonotonePoints) {
    MConstrainedSpline spline;
    spline.setRange(0, 10, 0, 10);
    addPoints(spline, {{0, 0}, {1, 0.1}, {2, 5}, {3, 5.2}, {7, 9}, {10, 10}});
    spline.recalculate();
    double previous = spline.getValue(0);
    for (double x = 0.01; x <= 10; x += 0.01) {
        const double value = spline.getValue(x);
        EXPECT_GE(value, previous - 1e-9) << x;
        previous = value;
    }
    MConstrainedSpline two;
    addPoints(two, {{0, 0}, {0.5, 1}});
    two.recalculate();
    EXPECT_DOUBLE_EQ(two.getValue(0.25), 0.5);
    EXPECT_DOUBLE_EQ(two.getValue(2), 4);
}

TEST(Spline, CopiesEvaluateWithoutRecalculating) {
    MSpline natural;
    addPoints(natural, {{0, 0}, {1, 1}, {2, 0}, {3, 2}});
    natural.recalculate();
    MConstrainedSpline constrained;
    constrained.setRange(0, 3, 0, 2);
    addPoints(constrained, {{0, 0}, {1, 1}, {2, 0}, {3, 2}});
    constrained.recalculate();

    for (const MSpline* source : {static_cast<const MSpline*>(&natural), static_cast<const MSpline*>(&constrained)}) {
        Held<MSpline> copy(source->clone());
        MSpline assigned;
        addPoints(assigned, {{5, 5}, {6, 6}, {7, 7}});
        assigned.recalculate();
        assigned = *source;
        for (double x = -1; x <= 4; x += 0.125) {
            EXPECT_EQ(copy->getValue(x), source->getValue(x)) << x;
            if (source == &natural) {
                EXPECT_EQ(assigned.getValue(x), source->getValue(x)) << x;
            }
        }
    }
}

// The system the natural spline solves, set up in full and solved by Gaussian
// elimination with partial pivoting in long double, then evaluated at x.
long double referenceSpline(const PointList& points, long double x) {
    const int n = int(points.size()) - 1;
    std::vector<long double> h(n);
    for (int i = 0; i < n; ++i) h[i] = (long double)points[i + 1].first - points[i].first;
    const int unknowns = n - 1;
    std::vector<std::vector<long double>> matrix(unknowns, std::vector<long double>(unknowns + 1, 0));
    for (int row = 0; row < unknowns; ++row) {
        const int i = row + 1;
        if (row > 0) matrix[row][row - 1] = h[i - 1];
        matrix[row][row] = 2 * (h[i - 1] + h[i]);
        if (row < unknowns - 1) matrix[row][row + 1] = h[i];
        matrix[row][unknowns] = 6 * (((long double)points[i + 1].second - points[i].second) / h[i] -
                                     ((long double)points[i].second - points[i - 1].second) / h[i - 1]);
    }
    for (int column = 0; column < unknowns; ++column) {
        int pivot = column;
        for (int row = column + 1; row < unknowns; ++row)
            if (std::fabs(matrix[row][column]) > std::fabs(matrix[pivot][column])) pivot = row;
        std::swap(matrix[column], matrix[pivot]);
        for (int row = 0; row < unknowns; ++row) {
            if (row == column) continue;
            const long double factor = matrix[row][column] / matrix[column][column];
            for (int k = column; k <= unknowns; ++k) matrix[row][k] -= factor * matrix[column][k];
        }
    }
    std::vector<long double> m(n + 1, 0);
    for (int row = 0; row < unknowns; ++row) m[row + 1] = matrix[row][unknowns] / matrix[row][row];

    int segment = 0;
    while (segment < n - 1 && x > points[segment + 1].first) ++segment;
    const long double a = points[segment].first;
    const long double b = points[segment + 1].first;
    const long double ya = points[segment].second;
    const long double yb = points[segment + 1].second;
    const long double hs = b - a;
    const long double left = b - x;
    const long double right = x - a;
    return m[segment] * left * left * left / (6 * hs) + m[segment + 1] * right * right * right / (6 * hs) +
           (ya / hs - m[segment] * hs / 6) * left + (yb / hs - m[segment + 1] * hs / 6) * right;
}

TEST(Spline, NaturalAgreesWithADenseLongDoubleSolve) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> gap(0.05, 1.0);
    std::uniform_real_distribution<double> level(-1.0, 1.0);
    PointList points;
    double x = 0;
    for (int i = 0; i < 50; ++i) {
        points.emplace_back(x, level(random));
        x += gap(random);
    }
    MSpline spline;
    addPoints(spline, points);
    spline.recalculate();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        for (double t : {0.0, 0.3, 0.5, 0.9}) {
            const double at = points[i].first + t * (points[i + 1].first - points[i].first);
            const double expected = double(referenceSpline(points, at));
            EXPECT_NEAR(spline.getValue(at), expected, 1e-12 * std::max(1.0, std::fabs(expected))) << at;
        }
    }
}

TEST(Spline, PointsChangedAfterTheFitAreNeverReadPastTheCoefficients) {
    for (bool constrained : {false, true}) {
        Held<MSpline> spline(constrained ? new MConstrainedSpline : new MSpline);
        spline->setRange(0, 10, 0, 10);
        addPoints(*spline, {{0, 0}, {1, 1}, {2, 0}});
        spline->recalculate();
        addPoints(*spline, {{3, 2}, {4, 0}});
        MLinearInterpolator lines;
        lines.copyPoints(spline.get());
        for (double x = -1; x <= 6; x += 0.25) {
            int32 hint = 1000;
            EXPECT_EQ(spline->getValue(x, hint), lines.getValue(x)) << x;
            EXPECT_EQ(spline->getValue(x), lines.getValue(x)) << x;
        }
        spline->recalculate();
        int32 hint = 1000;
        EXPECT_NEAR(spline->getValue(4, hint), 0, 1e-12);
        EXPECT_EQ(hint, 3);
    }
}

TEST(Spline, UnfittablePointsFallBackToLines) {
    MSpline spline;
    addPoints(spline, {{0, 0}, {1, 1}});
    spline.appendPoint(MPoint(1, 3));
    spline.appendPoint(MPoint(0.5, 2));
    spline.recalculate();
    EXPECT_EQ(spline.getSegmentCount(), 0);
    for (double x = -1; x <= 2; x += 0.25) EXPECT_TRUE(std::isfinite(spline.getValue(x))) << x;

    MSpline empty;
    empty.recalculate();
    EXPECT_EQ(empty.getValue(1), 0);
    addPoints(empty, {{2, 5}});
    empty.recalculate();
    EXPECT_EQ(empty.getValue(1), 5);
}

}  // namespace
