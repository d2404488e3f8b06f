// Sets the time zone (TZ) for one scope; the C library reads the zone again
// on entry and after the old setting is back.
#pragma once

#include "platform/testkit/scratchfolder.h"

#include <ctime>
#include <memory>

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* zone) : setting(std::make_unique<ScopedEnvironment>("TZ", zone)) { tzset(); }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;
    ~TimeZoneScope() {
        setting.reset();
        tzset();
    }

private:
    std::unique_ptr<ScopedEnvironment> setting;
};
