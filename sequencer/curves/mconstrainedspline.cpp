#include "curves/mconstrainedspline.h"

#include <vector>

CM_DEFINE_CLASS(MConstrainedSpline)

void MConstrainedSpline::recalculate() {
    if (prepareFit() && getSegmentCount() >= 2) {
        hint.store(0);
        const int32 n = getSegmentCount();
        std::vector<double> dx(static_cast<size_t>(n));
        std::vector<double> dy(static_cast<size_t>(n));
        for (int32 i = 0; i < n; ++i) {
            dx[i] = pointAt(i + 1)->x - pointAt(i)->x;
            dy[i] = pointAt(i + 1)->y - pointAt(i)->y;
        }
        // Slopes at the points: the harmonic mean of the neighbouring secants
        // where the curve keeps its direction, 0 at an extreme or a flat.
        std::vector<double> slope(size_t(n) + 1, 0.0);
        for (int32 i = 1; i < n; ++i) {
            const bool sameDirection = (dy[i - 1] > 0 && dy[i] > 0) || (dy[i - 1] < 0 && dy[i] < 0);
            if (sameDirection) slope[i] = 2 / (dx[i] / dy[i] + dx[i - 1] / dy[i - 1]);
        }
        slope[0] = 1.5 * dy[0] / dx[0] - 0.5 * slope[1];
        slope[n] = 1.5 * dy[n - 1] / dx[n - 1] - 0.5 * slope[n - 1];

        const Coefficients c = coefficients();
        for (int32 i = 0; i < n; ++i) {
            const double x0 = pointAt(i)->x;
            const double x1 = pointAt(i + 1)->x;
            const double secant = 6 * dy[i] / (dx[i] * dx[i]);
            const double left = -2 * (slope[i + 1] + 2 * slope[i]) / dx[i] + secant;
            const double right = 2 * (2 * slope[i + 1] + slope[i]) / dx[i] - secant;
            c.cubic[i] = (right - left) / (6 * dx[i]);
            c.quadratic[i] = (x1 * left - x0 * right) / (2 * dx[i]);
            c.linear[i] =
                (dy[i] - c.quadratic[i] * (x1 * x1 - x0 * x0) - c.cubic[i] * (x1 * x1 * x1 - x0 * x0 * x0)) / dx[i];
            c.constant[i] = pointAt(i)->y - c.linear[i] * x0 - c.quadratic[i] * x0 * x0 - c.cubic[i] * x0 * x0 * x0;
        }
    }
    MInterpolator::recalculate();
}

double MConstrainedSpline::getValue(double x, int32& searchHint) const {
    if (!hasFit()) return linearValue(x, searchHint);
    const int32 segment = placeHint(x, searchHint);
    if (x > xMax) return yMax;
    if (x < xMin) return yMin;
    const Coefficients c = coefficients();
    return ((c.cubic[segment] * x + c.quadratic[segment]) * x + c.linear[segment]) * x + c.constant[segment];
}
