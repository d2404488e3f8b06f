#include "curves/numerichelpers.h"

#include <cmath>

bool isNearlyEqual(double a, double b, double tolerance) {
    return a == b || std::fabs(a - b) < tolerance;
}

double roundToNearest(double x) {
    return std::floor(x + 0.5);
}

double toDecibels(double x) {
    return x <= 0 ? -1000.0 : 20.0 * std::log10(x);
}

double fromDecibels(double db) {
    return std::pow(10.0, 0.05 * db);
}

double nearestOf(double a, double b, double reference) {
    return std::fabs(a - reference) <= std::fabs(b - reference) ? a : b;
}

int64 nearestOf(int64 a, int64 b, int64 reference) {
    // Distances as unsigned differences, so that extreme values cannot overflow.
    auto distance = [](int64 value, int64 to) {
        return value >= to ? uint64(value) - uint64(to) : uint64(to) - uint64(value);
    };
    return distance(a, reference) <= distance(b, reference) ? a : b;
}

void lineThrough(double x0, double y0, double x1, double y1, double& slope, double& offset) {
    slope = (y1 - y0) / (x1 - x0);
    offset = y0 - x0 * slope;
}
