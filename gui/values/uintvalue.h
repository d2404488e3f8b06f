// UIntValue, an integer value held within its range on every set, and
// UIntDefValue, the same with a default the user can go back to. Typed text
// may end in an operator: "3+" adds 3, "2*" doubles, "4/" divides by 4.
#pragma once

#include "services/uvalue.h"

class UIntValue : public UValue {
    CM_DECLARE_CLASS(UIntValue, UValue)

public:
    // Starts at minimum; kind 2.
    UIntValue(int32 minimum = 0, int32 maximum = 1);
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
    // Pulls the value down into the range; the minimum stays.
    void setMax(int32 value) override;
    float getNormalized() const override;
    int32 getValueType() const override { return kIntValueType; }
    void getString(Orvanta::String& out) const override;
    void setFromString(const char* text) override;

protected:
    // The selection of a list moves with its entries, unreported.
    void shiftValue(int32 delta) { value += delta; }

private:
    int32 minimum;
    int32 maximum;
    int32 value;
};

class UIntDefValue : public UIntValue {
    CM_DECLARE_CLASS(UIntDefValue, UIntValue)

public:
    UIntDefValue(int32 minimum = 0, int32 maximum = 1, int32 defaultValue = 0)
        : UIntValue(minimum, maximum), defaultValue(defaultValue) {}
    UIntDefValue(const UIntDefValue& other) = default;

    bool getDefaultValue(int32* value) const override;
    bool setDefaultValue(int32 value) override;

private:
    int32 defaultValue;
};
