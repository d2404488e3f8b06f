// UDateValue, a calendar date as its day number, from 1 January 1601 to
// 31 December 32767, shown in a date style.
#pragma once

#include "values/uintvalue.h"

class CmDate;

class UDateValue : public UIntValue {
    CM_DECLARE_CLASS(UDateValue, UIntValue)

public:
    // Today; flag bit 15 set.
    explicit UDateValue(int32 format = 0);
    UDateValue(const UDateValue& other) = default;

    int32 getFormat() const { return format; }
    void getString(Orvanta::String& out) const override;
    // A text that is no date changes nothing.
    void setFromString(const char* text) override;
    // The target is not told.
    void setDate(const CmDate& date);

private:
    int32 format;
};
