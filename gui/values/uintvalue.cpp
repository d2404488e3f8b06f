// Integer values: the range holds on every set.
#include "values/uintvalue.h"

#include "services/point.h"
#include "storage/hostclasses.h"
#include "values/typedtext.h"

#include <cmath>

CM_DEFINE_CLASS(UIntValue)
CM_DEFINE_CLASS(UIntDefValue)

namespace {

Orvanta::FUnknown* createIntDefValue() {
    auto* value = new UIntDefValue(0, 1, 0);
    value->setFlagBit15(true);
    return static_cast<Orvanta::IValue2*>(value);
}

void registerIntHostClass() { FHostClasses::registerClass(UValue::kIntDefValueClass.toTUID(), &createIntDefValue); }

FDeferredRegistrar intHostClass(&registerIntHostClass);

}  // namespace

UIntValue::UIntValue(int32 minimum, int32 maximum) : minimum(minimum), maximum(maximum), value(minimum) {
    setKind(2);
}

void UIntValue::setIntValue(int32 newValue) {
    newValue = limitValue(newValue);
    if (newValue == value) return;
    value = newValue;
    changed(kChanged);
}

void UIntValue::setMin(int32 newMinimum) {
    if (newMinimum == minimum) return;
    minimum = newMinimum;
    if (minimum > maximum) maximum = minimum;
    if (minimum > value)
        setIntValue(minimum);
    else
        changed(kChanged);
}

void UIntValue::setMax(int32 newMaximum) {
    if (newMaximum == maximum) return;
    maximum = newMaximum;
    if (maximum < value)
        setIntValue(maximum);
    else
        changed(kChanged);
}

// The differences in 64 bits: a range across all of int32 does not overflow.
float UIntValue::getNormalized() const {
    const int64 range = int64(maximum) - int64(minimum);
    if (range == 0) return 0.0f;
    return float(int64(value) - int64(minimum)) / float(range);
}

void UIntValue::setNormalized(float fraction) {
    const double range = double(int64(maximum) - int64(minimum));
    setIntValue(Orvanta::truncateToInt32(double(minimum) + std::floor(range * fraction + 0.5)));
}

void UIntValue::getString(Orvanta::String& out) const { out.printf("%ld", long(value)); }

void UIntValue::setFromString(const char* text) {
    const TypedNumber typed = parseTypedNumber(text);
    // + and - work with the whole typed number; * and / on the float product.
    TypedNumber whole = typed;
    if (typed.operation == '+' || typed.operation == '-') whole.number = std::trunc(typed.number);
    applyIntValue(Orvanta::truncateToInt32(applyTypedNumber(double(value), whole)));
}

bool UIntDefValue::getDefaultValue(int32* out) const {
    if (out) *out = defaultValue;
    return true;
}

bool UIntDefValue::setDefaultValue(int32 newDefault) {
    defaultValue = newDefault;
    return true;
}
