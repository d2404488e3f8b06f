// MParabolaInterpolator, the power curve coefficient * |x - x0|^exponent
// around the first point, drawn by the time-curve tools. Two points give its
// height; the inverted flag keeps the exponent at or below 1, a clear flag at
// or above 1.
#pragma once

#include "curves/minterpolator.h"

class MParabolaInterpolator : public MInterpolator {
    CM_DECLARE_CLASS(MParabolaInterpolator, MInterpolator)

public:
    // [thread-safe] 0 without points.
    double getValue(double x) const override;
    // One point: coefficient 1. Two points apart in x: the exponent turned to
    // match the flag, the coefficient through the second point (negative when
    // it lies left of the first), then the change report. Otherwise nothing.
    void recalculate() override;
    using MInterpolator::getValue;

    // Recalculates only when the flag changes.
    void setInverted(bool on);
    void setExponent(double e);

    double getCoefficient() const { return coefficient; }
    double getExponent() const { return exponent; }
    bool isInverted() const { return inverted; }

private:
    double coefficient = 0;
    bool inverted = false;
    double exponent = 2;
};
