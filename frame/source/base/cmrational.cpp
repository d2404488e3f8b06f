// CmRational: value equality and ordering by quotient.
#include "base/cmrational.h"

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
