// Curves evaluated at once on several threads (an editor drawing while the
// engine plays a fade) share only the search hint, which costs them a longer
// search at most, never a wrong value.
#include "curves/mlinearinterpolator.h"
#include "curves/mspline.h"
#include "curvetestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

// Each thread walks the curve in its own direction; the answers must match
// those of a curve that nobody else evaluates (up to the rounding by which
// the two segments at a point differ there).
void expectSameValuesOnThreads(const MInterpolator& shared, const MInterpolator& alone) {
    std::vector<double> expected;
    for (int32 i = 0; i <= 4000; ++i) expected.push_back(alone.getValue(i * 0.025 - 1));
    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int32 n = 0; n <= 4000; ++n) {
                const int32 i = t % 2 ? 4000 - n : n;
                if (std::fabs(shared.getValue(i * 0.025 - 1) - expected[size_t(i)]) > 1e-12) ++mismatches[size_t(t)];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

TEST(ConcurrentEvaluation, LinearAndSplineCurves) {
    MLinearInterpolator linear;
    MSpline spline;
    for (int32 i = 0; i <= 90; ++i) {
        linear.addPoint(MPoint(i, i % 3));
        spline.addPoint(MPoint(i, i % 3));
    }
    spline.recalculate();
    expectSameValuesOnThreads(linear, MLinearInterpolator(linear));
    expectSameValuesOnThreads(spline, MSpline(spline));
}

}  // namespace
