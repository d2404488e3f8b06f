// Orvanta::Point, the plain point of the program: a column and a row on a
// console, a position in pixels elsewhere. The helpers below measure drags
// and project them onto a direction (curve handles, knobs, score tools).
#pragma once

#include "base/ftypes.h"

namespace Orvanta {

struct Point {
    int32 x = 0;
    int32 y = 0;

    bool operator==(const Point&) const = default;
};

// value cut toward zero; values beyond the int32 range stop at its ends and
// NaN gives 0 (the plain conversion is undefined for both).
int32 truncateToInt32(double value);

// The straight-line distance between a and b.
double pointDistance(const Point& a, const Point& b);
// The length of v taken as a vector from the origin.
double vectorLength(const Point& v);
// The point of the line through the origin along d that lies nearest to p,
// each coordinate cut towards zero (and held within the int32 range). A zero
// d gives the origin.
Point projectOntoDirection(const Point& p, const Point& d);

}  // namespace Orvanta
