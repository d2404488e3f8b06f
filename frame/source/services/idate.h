// The calendar-date interface offered to plug-in bundles. A plug-in asks the
// host for a new date by this identifier and releases it when done. Results:
// 0 success, 1 a failed text conversion, 2 an argument of the wrong kind. A
// date is used by one thread at a time, the one that holds it ([owner]).
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IDate : public FUnknown {
public:
    static constexpr FUID iid{0xC7C3FC58, 0x10D14FD0, 0x923DBFF3, 0x6627C573};
    // The most a text from toText holds, terminating zero included.
    static constexpr int32 kTextSize = 128;

    // [owner] Day of the month, 1-31 (0 for no date).
    virtual tresult getDay(int32* day) = 0;
    // [owner] 1-12 (0 for no date).
    virtual tresult getMonth(int32* month) = 0;
    // [owner]
    virtual tresult getYear(int32* year) = 0;
    // [owner] The local date of the current time.
    virtual tresult setToday() = 0;
    // [owner] The date in the user's locale (style 1 medium, 2 long, other
    // short) into text, which holds textSize bytes; at most kTextSize - 1
    // bytes and a zero are written.
    virtual tresult toText(int32 style, char* text, int32 textSize) = 0;

protected:
    ~IDate() = default;
};

}  // namespace Orvanta
