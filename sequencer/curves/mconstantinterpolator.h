// MConstantInterpolator, the curve that has one value everywhere, whatever
// its points.
#pragma once

#include "curves/minterpolator.h"

class MConstantInterpolator : public MInterpolator {
    CM_DECLARE_CLASS(MConstantInterpolator, MInterpolator)

public:
    MConstantInterpolator() = default;
    explicit MConstantInterpolator(double value) : value(value) {}

    using MInterpolator::getValue;
    double getValue(double x) const override;

private:
    double value = 0;
};
