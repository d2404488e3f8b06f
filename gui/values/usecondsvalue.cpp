// Seconds values.
#include "values/usecondsvalue.h"

#include "base/cmtime.h"
#include "services/point.h"

CM_DEFINE_CLASS(USecondsValue)

void USecondsValue::getString(Orvanta::String& out) const { CmTime(int64(getIntValue())).toText(out, true); }

void USecondsValue::setFromString(const char* text) {
    CmTime parsed;
    if (text && parsed.setFromString(text)) applyIntValue(Orvanta::truncateToInt32(double(parsed.getSeconds())));
}
