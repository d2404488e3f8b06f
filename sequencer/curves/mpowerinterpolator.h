// MPowerInterpolator, the power curve that shapes fades and crossfades: it
// runs between the corners of the range, rising as t^exponent or, inverted,
// falling as (1 - t)^exponent, and its three points only choose the exponent
// (the curve passes through the middle one). MEqualPowerInterpolator pins
// the middle point at sqrt(0.5) of the height, the square-root law when it
// sits at the middle of the x range.
#pragma once

#include "curves/minterpolator.h"

class MPowerInterpolator : public MInterpolator {
    CM_DECLARE_CLASS(MPowerInterpolator, MInterpolator)

public:
    // [thread-safe] The points are not looked at.
    double getValue(double x) const override;
    // With exactly three points: the direction from the first and last y, the
    // exponent through the middle point, then the change report. Other counts
    // do nothing. A middle point on an edge of the range (or outside it) fits
    // no finite positive exponent: the exponent then stays.
    void recalculate() override;
    using MInterpolator::getValue;

    double getExponent() const { return exponent; }
    bool isInverted() const { return inverted; }

private:
    double exponent = 0;
    bool inverted = false;
};

class MEqualPowerInterpolator : public MPowerInterpolator {
    CM_DECLARE_CLASS(MEqualPowerInterpolator, MPowerInterpolator)

public:
    // With exactly three points, moves the middle one to sqrt(0.5) of the y
    // range before the power fit.
    void recalculate() override;
};
