// MStepInterpolator, a curve that holds each point's y up to the next point:
// before the first point the first y, beyond the last the last y.
#pragma once

#include "curves/minterpolator.h"

class MStepInterpolator : public MInterpolator {
    CM_DECLARE_CLASS(MStepInterpolator, MInterpolator)

public:
    // [thread-safe] Searches from the curve's own hint.
    double getValue(double x) const override;
    void recalculate() override;
    // [thread-safe] The y of the point the search stops on; 0 without points.
    // At exactly a point's x that point's y when the hint starts at or above
    // it, the previous y when it starts below.
    double getValue(double x, int32& hint) const override;

private:
    MSearchHint hint;
};
