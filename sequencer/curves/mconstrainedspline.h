// MConstrainedSpline, a cubic spline that never overshoots between its
// points: the slope is 0 at every local extreme, so a plateau stays flat. It
// shapes fade and crossfade curves. Outside the x range it answers the ends
// of the y range.
#pragma once

#include "curves/mspline.h"

class MConstrainedSpline : public MSpline {
    CM_DECLARE_CLASS(MConstrainedSpline, MSpline)

public:
    using MSpline::getValue;
    // Fits the constrained spline (coefficients of cubics in x itself), then
    // reports the change.
    void recalculate() override;
    // [thread-safe] yMax beyond xMax, yMin below xMin, else the segment's cubic.
    double getValue(double x, int32& hint) const override;
};
