#include "curves/mparabolainterpolator.h"

#include <cmath>

CM_DEFINE_CLASS(MParabolaInterpolator)

double MParabolaInterpolator::getValue(double x) const {
    if (getPointCount() == 0) return 0;
    return coefficient * std::pow(std::fabs(x - pointAt(0)->x), exponent);
}

void MParabolaInterpolator::recalculate() {
    if (getPointCount() == 1) {
        coefficient = 1.0;
        MInterpolator::recalculate();
        return;
    }
    if (getPointCount() != 2) return;
    const MPoint* first = pointAt(0);
    const MPoint* second = pointAt(1);
    const double dx = std::fabs(second->x - first->x);
    if (dx == 0) return;
    if ((exponent > 1.0) == inverted && exponent != 0) exponent = 1 / exponent;
    coefficient = std::fabs(second->y - first->y) / std::pow(dx, exponent);
    if (first->x > second->x) coefficient = -coefficient;
    MInterpolator::recalculate();
}

void MParabolaInterpolator::setInverted(bool on) {
    if (inverted == on) return;
    inverted = on;
    recalculate();
}

void MParabolaInterpolator::setExponent(double e) {
    exponent = e;
    recalculate();
}
