// Orvanta::Point, the plain point of the program: a column and a row on a
// console, a position in pixels elsewhere.
#pragma once

#include "base/ftypes.h"

namespace Orvanta {

struct Point {
    int32 x = 0;
    int32 y = 0;

    bool operator==(const Point&) const = default;
};

}  // namespace Orvanta
