// URationalValue, a fraction such as a time signature or a ratio, kept as
// numerator and denominator without reduction. Its integer face packs the
// numerator in the high 16 bits and the denominator in the low ones.
#pragma once

#include "services/uvalue.h"

class URationalValue : public UValue {
    CM_DECLARE_CLASS(URationalValue, UValue)

public:
    static constexpr uint16 kPositiveOnly = 0x1;

    // 1/1, kind 2.
    URationalValue();
    URationalValue(const URationalValue& other) = default;

    void setOptions(uint16 newOptions) { options = newOptions; }
    uint16 getOptions() const { return options; }

    void setNumerator(int32 n) { setRational(n, denominator); }
    void setDenominator(int32 d) { setRational(numerator, d); }
    int32 getNumerator() const { return numerator; }
    int32 getDenominator() const { return denominator; }
    // Normalised first; the dependants hear of a change.
    void setRational(int32 n, int32 d);
    void getRational(int32* n, int32* d) const;
    // Sets, then tells the target.
    void applyRational(int32 n, int32 d);
    // 0 parts become 1; with kPositiveOnly a negative denominator, else a
    // negative numerator, becomes 1.
    void normalizeRational(int32* n, int32* d) const;

    int32 getIntValue() const override;
    void setIntValue(int32 value) override;
    int32 getMin() const override { return 0; }
    int32 getMax() const override { return 100; }
    void setMin(int32) override {}
    void setMax(int32) override {}
    void increment() override { applyRational(numerator + 1, denominator); }
    void decrement() override { applyRational(numerator - 1, denominator); }
    void applyValueOf(UValue* other) override;
    // "3/4", or "-3/4" when exactly one part is negative.
    void getString(Orvanta::String& out) const override;
    // "6/8", "2,5/4" (parts cut toward zero), "7" (over 1).
    void setFromString(const char* text) override;

private:
    int32 numerator = 1;
    int32 denominator = 1;
    uint16 options = 0;
};
