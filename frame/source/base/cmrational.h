// CmRational: a fraction kept as an object, so that ratios read from files
// (frame rates, speeds) can live in attribute lists and containers. It holds
// numerator and denominator exactly as given: no arithmetic, no reduction, and
// a zero denominator is a legal value.
#pragma once

#include "base/cmobject.h"

class CmRational : public CmObject {
    CM_DECLARE_CLASS(CmRational, CmObject)

    CmRational() = default;
    CmRational(int64 numerator, int64 denominator);

    int64 getNumerator() const { return numerator; }
    int64 getDenominator() const { return denominator; }

    // Equal only with the same two fields: 1/2 is not 2/4.
    bool isEqual(const CmObject* other) const override;
    // Same fields give 0, else the quotients decide; a quotient that is not a
    // number orders this one first (-1).
    int32 compare(const CmObject* other) const override;
    // Both fields as 64-bit integers under kNumeratorKey and kDenominatorKey.
    bool storeAttributes(FAttributes* attributes) const override;
    // Takes both fields, or changes nothing and answers false when either key
    // is missing.
    bool restoreAttributes(FAttributes* attributes) override;

    static constexpr const char* kNumeratorKey = "Numerator";
    static constexpr const char* kDenominatorKey = "Denominator";

private:
    static const CmRational* asRational(const CmObject* object);

    int64 numerator = 0;
    int64 denominator = 1;
};
