// CmRational: value equality, ordering by quotient, and the attribute form.
#include "base/cmrational.h"

#include "base/fattributes.h"

CM_DEFINE_CLASS(CmRational)

CmRational::CmRational(int64 numerator, int64 denominator) : numerator(numerator), denominator(denominator) {}

const CmRational* CmRational::asRational(const CmObject* object) {
    return object && object->isTypeOf(kClassName) ? static_cast<const CmRational*>(object) : nullptr;
}

bool CmRational::isEqual(const CmObject* other) const {
    const CmRational* that = asRational(other);
    if (!that) return CmObject::isEqual(other);
    return numerator == that->numerator && denominator == that->denominator;
}

int32 CmRational::compare(const CmObject* other) const {
    const CmRational* that = asRational(other);
    if (!that) return CmObject::compare(other);
    if (isEqual(that)) return 0;
    const double mine = double(numerator) / double(denominator);
    const double theirs = double(that->numerator) / double(that->denominator);
    if (mine == theirs) return 0;
    return mine > theirs ? 1 : -1;
}

bool CmRational::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    attributes->setInt(kNumeratorKey, numerator);
    attributes->setInt(kDenominatorKey, denominator);
    return true;
}

bool CmRational::restoreAttributes(FAttributes* attributes) {
    int64 storedNumerator = 0;
    int64 storedDenominator = 0;
    if (!attributes || !attributes->getInt(kNumeratorKey, storedNumerator) ||
        !attributes->getInt(kDenominatorKey, storedDenominator))
        return false;
    numerator = storedNumerator;
    denominator = storedDenominator;
    return true;
}
