#include "curves/mlinearinterpolator.h"

CM_DEFINE_CLASS(MLinearInterpolator)

void MLinearInterpolator::removeAllPoints() {
    hint.store(0);
    MInterpolator::removeAllPoints();
}

double MLinearInterpolator::getValue(double x) const {
    return valueFromHint(x, hint);
}

void MLinearInterpolator::recalculate() {
    hint.store(0);
    MInterpolator::recalculate();
}

double MLinearInterpolator::getValue(double x, int32& searchHint) const {
    return linearValue(x, searchHint);
}
