// UIntValue, an integer value held within its range on every set, and
// UIntDefValue, the same with a default the user can go back to.
#pragma once

#include "services/uvalue.h"

class UIntValue : public UValue {
    CM_DECLARE_CLASS_NO_RECORD(UIntValue, UValue)

public:
    // Starts at minimum.
    UIntValue(int32 minimum = 0, int32 maximum = 1) : minimum(minimum), maximum(maximum), value(minimum) {}
    UIntValue(const UIntValue& other) = default;

    // Limits value to the range; the dependants hear of a change.
    void setIntValue(int32 value) override;
    int32 getIntValue() const override { return value; }
    // Rounds to the nearest integer, halves upward.
    void setNormalized(float value) override;
    int32 getMin() const override { return minimum; }
    int32 getMax() const override { return maximum; }
    // Raises the maximum to it when needed and pulls the value up.
    void setMin(int32 value) override;
    // Pulls the value down into the range.
    void setMax(int32 value) override;

private:
    int32 minimum;
    int32 maximum;
    int32 value;
};

class UIntDefValue : public UIntValue {
    CM_DECLARE_CLASS_NO_RECORD(UIntDefValue, UIntValue)

public:
    UIntDefValue(int32 minimum = 0, int32 maximum = 1, int32 defaultValue = 0)
        : UIntValue(minimum, maximum), defaultValue(defaultValue) {}
    UIntDefValue(const UIntDefValue& other) = default;

    bool getDefaultValue(int32* value) const override;
    bool setDefaultValue(int32 value) override;

private:
    int32 defaultValue;
};
