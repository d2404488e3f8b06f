// Date values.
#include "values/udatevalue.h"

#include "services/cmdate.h"

#include <limits>

CM_DEFINE_CLASS(UDateValue)

namespace {

// Day numbers beyond int32 are held at its top; the range limits them.
int32 dayValue(uint32 dayNumber) {
    return dayNumber > uint32(std::numeric_limits<int32>::max()) ? std::numeric_limits<int32>::max() : int32(dayNumber);
}

}  // namespace

UDateValue::UDateValue(int32 format)
    : UIntValue(dayValue(CmDate::dayNumber(1, 1, 1601)), dayValue(CmDate::dayNumber(31, 12, 32767))), format(format) {
    CmDate today;
    today.setToday();
    setIntValue(dayValue(today.getDayNumber()));
    setFlagBit15(true);
}

void UDateValue::getString(Orvanta::String& out) const {
    CmDate date;
    date.setDayNumber(uint32(getIntValue()));
    if (!date.format(out, format)) out = "";
}

void UDateValue::setFromString(const char* text) {
    CmDate date;
    if (text && date.setFromString(text)) applyIntValue(dayValue(date.getDayNumber()));
}

void UDateValue::setDate(const CmDate& date) { setIntValue(dayValue(date.getDayNumber())); }
