// The time interface offered to plug-in bundles: a moment in local time.
// A plug-in asks the host for a new time by this identifier and releases it
// when done. Results: 0 success, 2 an argument of the wrong kind. A time is
// used by one thread at a time, the one that holds it ([owner]).
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class ITime : public FUnknown {
public:
    static constexpr FUID iid{0xAB108A08, 0x4C06492A, 0xB99ED679, 0x43466024};

    // [owner] The hour of the wall-clock time, 0-23.
    virtual tresult getHour(int32* hour) = 0;
    // [owner]
    virtual tresult getMinute(int32* minute) = 0;
    // [owner]
    virtual tresult getSecond(int32* second) = 0;
    // [owner] The current local time.
    virtual tresult setToNow() = 0;
    // [owner] Sets the date behind the interface (a host date) to the day of
    // this time; 2, changing nothing, for anything else.
    virtual tresult getDate(FUnknown* date) = 0;

protected:
    ~ITime() = default;
};

}  // namespace Orvanta
