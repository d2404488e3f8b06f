// MLinearInterpolator, the general curve of the program (automation and
// controller lines, list editor values, fade and volume lines): straight
// lines between the points, continued beyond the first and the last.
#pragma once

#include "curves/minterpolator.h"

class MLinearInterpolator : public MInterpolator {
    CM_DECLARE_CLASS(MLinearInterpolator, MInterpolator)

public:
    MLinearInterpolator() = default;
    // A copy starts its search from the first segment.
    MLinearInterpolator(const MLinearInterpolator& other) : MInterpolator(other) {}
    MLinearInterpolator& operator=(const MLinearInterpolator& other) = default;

    void removeAllPoints() override;
    // [thread-safe] Searches from the curve's own hint.
    double getValue(double x) const override;
    void recalculate() override;
    // [thread-safe] With no points 0; with one point its y.
    double getValue(double x, int32& hint) const override;

private:
    MSearchHint hint;
};
