#include "curves/mconstantinterpolator.h"

CM_DEFINE_CLASS(MConstantInterpolator)

double MConstantInterpolator::getValue(double) const {
    return value;
}
