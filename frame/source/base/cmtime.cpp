#include "base/cmtime.h"

#include <ctime>

CM_DEFINE_CLASS(CmTime)

bool CmTime::setFromUtc(int64 unixSeconds) {
    const time_t moment = time_t(unixSeconds);
    struct tm local;
    if (!localtime_r(&moment, &local)) return false;
    // Standard time: the zone's offset without the daylight-saving hour.
    const int64 standardOffset = int64(local.tm_gmtoff) - (local.tm_isdst > 0 ? 3600 : 0);
    seconds = unixSeconds + standardOffset + kUnixEpochOffset;
    return true;
}

bool CmTime::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) ? static_cast<const CmTime*>(other)->seconds == seconds
                                                : CmObject::isEqual(other);
}
