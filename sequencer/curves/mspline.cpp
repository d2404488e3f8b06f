#include "curves/mspline.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {
constexpr int32 kCoefficientArrays = 4;
}  // namespace

CM_DEFINE_CLASS(MSpline)
CM_DEFINE_CLASS(MFramedSpline)

MSpline::MSpline(const MSpline& other) : MInterpolator(other) {
    copyFit(other);
}

MSpline& MSpline::operator=(const MSpline& other) {
    if (this == &other) return *this;
    MInterpolator::operator=(other);
    copyFit(other);
    hint.store(0);
    return *this;
}

MSpline::~MSpline() = default;

void MSpline::copyFit(const MSpline& other) {
    allocateSegments(other.segmentCount + 1);
    if (block && other.block)
        std::memcpy(block.get(), other.block.get(), sizeof(double) * kCoefficientArrays * size_t(segmentCount));
}

void MSpline::allocateSegments(int32 pointCount) {
    const int32 newCount = pointCount - 1;
    if (newCount != segmentCount) {
        block.reset();
        if (newCount >= 2) block = std::make_unique<double[]>(kCoefficientArrays * size_t(newCount));
    }
    segmentCount = newCount;
}

MSpline::Coefficients MSpline::coefficients() const {
    double* start = block.get();
    if (!start) return {nullptr, nullptr, nullptr, nullptr};
    return {start, start + segmentCount, start + 2 * segmentCount, start + 3 * segmentCount};
}

bool MSpline::hasFit() const {
    return block && segmentCount >= 2 && getPointCount() == segmentCount + 1;
}

int32 MSpline::placeHint(double x, int32& searchHint) const {
    if (x > pointAt(segmentCount)->x) {
        searchHint = segmentCount - 1;
    } else if (!findSegment(x, searchHint)) {
        searchHint = 0;
    }
    // The search may stop on the last point itself (x exactly there); its
    // value is the end of the last segment.
    if (searchHint >= segmentCount) searchHint = segmentCount - 1;
    return searchHint;
}

bool MSpline::prepareFit() {
    for (int32 i = 0; i < getPointCount(); ++i) {
        const MPoint* point = pointAt(i);
        if (!std::isfinite(point->x) || !std::isfinite(point->y) || (i > 0 && !(pointAt(i - 1)->x < point->x))) {
            allocateSegments(1);
            return false;
        }
    }
    allocateSegments(getPointCount());
    return true;
}

double MSpline::getValue(double x) const {
    return valueFromHint(x, hint);
}

void MSpline::recalculate() {
    if (prepareFit() && segmentCount >= 2) {
        hint.store(0);
        const int32 n = segmentCount;
        std::vector<double> h(static_cast<size_t>(n));
        std::vector<double> slope(static_cast<size_t>(n));
        for (int32 i = 0; i < n; ++i) {
            h[i] = pointAt(i + 1)->x - pointAt(i)->x;
            slope[i] = (pointAt(i + 1)->y - pointAt(i)->y) / h[i];
        }
        // Second derivatives, 0 at both ends.
        std::vector<double> m(size_t(n) + 1, 0.0);
        if (n == 2) {
            m[1] = 6 * (slope[1] - slope[0]) / (2 * (pointAt(2)->x - pointAt(0)->x));
        } else {
            // The tridiagonal system of the inner points, by elimination
            // without pivoting (it is diagonally dominant).
            std::vector<double> upper(static_cast<size_t>(n));
            std::vector<double> right(static_cast<size_t>(n));
            for (int32 i = 1; i < n; ++i) {
                const double diagonal = 2 * (h[i - 1] + h[i]);
                const double value = 6 * (slope[i] - slope[i - 1]);
                const double pivot = i == 1 ? diagonal : diagonal - h[i - 1] * upper[i - 1];
                upper[i] = h[i] / pivot;
                right[i] = i == 1 ? value / pivot : (value - h[i - 1] * right[i - 1]) / pivot;
            }
            m[n - 1] = right[n - 1];
            for (int32 i = n - 2; i >= 1; --i) m[i] = right[i] - upper[i] * m[i + 1];
        }
        const Coefficients c = coefficients();
        for (int32 i = 0; i < n; ++i) {
            c.cubic[i] = (m[i + 1] - m[i]) / (6 * h[i]);
            c.quadratic[i] = m[i] / 2;
            c.linear[i] = slope[i] - h[i] * (2 * m[i] + m[i + 1]) / 6;
            c.constant[i] = pointAt(i)->y;
        }
    }
    MInterpolator::recalculate();
}

double MSpline::getValue(double x, int32& searchHint) const {
    if (!hasFit()) return linearValue(x, searchHint);
    const int32 segment = placeHint(x, searchHint);
    const Coefficients c = coefficients();
    const double d = x - pointAt(segment)->x;
    return ((c.cubic[segment] * d + c.quadratic[segment]) * d + c.linear[segment]) * d + c.constant[segment];
}

double MFramedSpline::getValue(double x, int32& searchHint) const {
    const double value = MSpline::getValue(x, searchHint);
    if (value < yMin) return yMin;
    if (value > yMax) return yMax;
    return value;
}
