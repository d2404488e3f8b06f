// FDateFormatter turns calendar dates and times of day into text and back in
// the user's locale (the LC_TIME category of the environment, "C" when that
// locale is not installed). The short date style is the locale's own date
// format; the medium and long styles put the abbreviated or full month name in
// the locale's order of day, month and year. Times are shown in the locale's
// own time format, with or without the seconds.
#pragma once

#include "base/orvantastring.h"

class FDateFormatter {
public:
    enum DateStyle : int32 { kShort = 0, kMedium = 1, kLong = 2 };

    // [any-thread] Style kMedium or kLong, any other value short. False, out
    // unchanged, when the date cannot be formatted.
    static bool formatDate(int32 year, int32 month, int32 day, int32 style, Orvanta::String& out);
    // [any-thread] False, out unchanged, when the time cannot be formatted.
    static bool formatTime(int32 hour, int32 minute, int32 second, bool withSeconds, Orvanta::String& out);
    // [any-thread] A date in the short style (a four-digit year is taken too);
    // the whole text must be the date. False, outputs unchanged, otherwise.
    static bool parseDate(const char* text, int32& year, int32& month, int32& day);
    // [any-thread] A time of day in the short or medium style, or the medium
    // style followed by a zone name; the whole text must be the time.
    static bool parseTime(const char* text, int32& hour, int32& minute, int32& second);
};
