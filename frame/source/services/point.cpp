// Point geometry: differences are taken in 64 bits so that points far apart
// cannot overflow; squares and sums are taken in floating point.
#include "services/point.h"

#include <cmath>
#include <limits>

namespace Orvanta {

namespace {

double squared(int64 value) { return double(value) * double(value); }

}  // namespace

int32 truncateToInt32(double value) {
    constexpr double low = std::numeric_limits<int32>::min();
    constexpr double high = std::numeric_limits<int32>::max();
    if (std::isnan(value)) return 0;
    if (!(value > low)) return std::numeric_limits<int32>::min();
    if (!(value < high)) return std::numeric_limits<int32>::max();
    return int32(value);
}

double pointDistance(const Point& a, const Point& b) {
    return std::sqrt(squared(int64(a.x) - b.x) + squared(int64(a.y) - b.y));
}

double vectorLength(const Point& v) { return std::sqrt(squared(v.x) + squared(v.y)); }

Point projectOntoDirection(const Point& p, const Point& d) {
    double divisor = squared(d.x) + squared(d.y);
    if (divisor == 0) divisor = 1;
    const double t = (double(p.x) * d.x + double(p.y) * d.y) / divisor;
    return Point{truncateToInt32(t * d.x), truncateToInt32(t * d.y)};
}

}  // namespace Orvanta
