// Durations in words for the user: "45 seconds", "1 hour, 2 minutes, 5 seconds".
#pragma once

#include "base/orvantastring.h"

// [main-thread] Up to 60 seconds as a count of seconds; above, the non-zero
// parts of hours (days counted as 24 hours), minutes and seconds, joined by
// ", ". dropSeconds leaves the seconds out when there are hours. The unit
// words are translated. Replaces text and returns it.
Orvanta::String& formatDuration(Orvanta::String& text, uint32 seconds, bool dropSeconds);

// [main-thread] The translated unit word for count: unit 0 hours, 1 minutes,
// 2 seconds (the singular for 1).
const char* durationUnitWord(int32 unit, uint32 count);
