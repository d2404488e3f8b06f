#include "curves/mpowerinterpolator.h"

#include <cmath>

namespace {
constexpr int32 kFitPointCount = 3;
const double kEqualPowerLevel = std::sqrt(0.5);

bool isInsideUnit(double value) {
    return value > 0 && value < 1;
}
}  // namespace

CM_DEFINE_CLASS(MPowerInterpolator)
CM_DEFINE_CLASS(MEqualPowerInterpolator)

double MPowerInterpolator::getValue(double x) const {
    const double position = (x - xMin) / (xMax - xMin);
    // Written so that a NaN position (an x range of width 0) lands on 0.
    const double t = position > 0 ? (position < 1 ? position : 1) : 0;
    return yMin + (yMax - yMin) * std::pow(inverted ? 1 - t : t, exponent);
}

void MPowerInterpolator::recalculate() {
    if (getPointCount() != kFitPointCount) return;
    const MPoint* first = pointAt(0);
    const MPoint* middle = pointAt(1);
    const MPoint* last = pointAt(2);
    inverted = first->y > last->y;
    const double tx = (middle->x - xMin) / (xMax - xMin);
    const double ty = (middle->y - yMin) / (yMax - yMin);
    if (isInsideUnit(tx) && isInsideUnit(ty)) exponent = std::log(ty) / std::log(inverted ? 1 - tx : tx);
    MInterpolator::recalculate();
}

void MEqualPowerInterpolator::recalculate() {
    if (getPointCount() != kFitPointCount) return;
    pointAt(1)->y = yMin + (yMax - yMin) * kEqualPowerLevel;
    MPowerInterpolator::recalculate();
}
