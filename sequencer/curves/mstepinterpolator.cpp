#include "curves/mstepinterpolator.h"

CM_DEFINE_CLASS(MStepInterpolator)

double MStepInterpolator::getValue(double x) const {
    return valueFromHint(x, hint);
}

void MStepInterpolator::recalculate() {
    hint.store(0);
    MInterpolator::recalculate();
}

double MStepInterpolator::getValue(double x, int32& searchHint) const {
    return findSegment(x, searchHint) ? pointAt(searchHint)->y : 0;
}
