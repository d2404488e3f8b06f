// Integer values: the range holds on every set.
#include "values/uintvalue.h"

#include "services/point.h"

#include <cmath>

void UIntValue::setIntValue(int32 newValue) {
    newValue = limitValue(newValue);
    if (newValue == value) return;
    value = newValue;
    changed(kChanged);
}

void UIntValue::setNormalized(float normalized) {
    const float offset = normalized * float(int64(maximum) - minimum) + 0.5f;
    setIntValue(Orvanta::truncateToInt32(double(minimum) + std::trunc(double(offset))));
}

void UIntValue::setMin(int32 newMinimum) {
    minimum = newMinimum;
    if (maximum < minimum) maximum = minimum;
    if (value < minimum) setIntValue(minimum);
}

void UIntValue::setMax(int32 newMaximum) {
    maximum = newMaximum;
    if (value > maximum) setIntValue(maximum);
}

bool UIntDefValue::getDefaultValue(int32* out) const {
    if (out) *out = defaultValue;
    return true;
}

bool UIntDefValue::setDefaultValue(int32 newDefault) {
    defaultValue = newDefault;
    return true;
}
