// CmTime, the system's time value: seconds of local standard time (daylight
// saving taken out) since 1 January 1901, 00:00, held in 64 bits so that time
// stamps after 2037 keep their meaning. This is the part the file layer needs
// for file times; the calendar, the texts and the plug-in interface belong to
// the date and time units.
#pragma once

#include "base/cmobject.h"

class CmTime : public CmObject {
    CM_DECLARE_CLASS(CmTime, CmObject)

public:
    // Seconds from 1901-01-01 to 1970-01-01.
    static constexpr int64 kUnixEpochOffset = 2177452800;

    CmTime() = default;
    explicit CmTime(int64 seconds) : seconds(seconds) {}

    // [any-thread] The moment unixSeconds (UTC, since 1970) in the system's
    // time zone. False, value unchanged, when the zone cannot be worked out.
    bool setFromUtc(int64 unixSeconds);

    int64 getSeconds() const { return seconds; }
    bool isEqual(const CmObject* other) const override;

private:
    int64 seconds = 0;
};
