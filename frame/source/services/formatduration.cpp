#include "services/formatduration.h"

#include "services/translatedtext.h"

namespace {

TranslatedText kHour{"hour"};
TranslatedText kHours{"hours"};
TranslatedText kMinute{"minute"};
TranslatedText kMinutes{"minutes"};
TranslatedText kSecond{"second"};
TranslatedText kSeconds{"seconds"};

void appendPart(Orvanta::String& text, uint32 count, TranslatedText& one, TranslatedText& many) {
    if (count == 0) return;
    Orvanta::String part;
    part.printf("%u %s", count, TranslatedText::get(count == 1 ? one : many));
    if (!text.isEmpty()) text.append(", ");
    text.append(part);
}

}  // namespace

const char* durationUnitWord(int32 unit, uint32 count) {
    TranslatedText* words[3][2] = {{&kHour, &kHours}, {&kMinute, &kMinutes}, {&kSecond, &kSeconds}};
    const int32 row = unit < 0 || unit > 2 ? 2 : unit;
    return TranslatedText::get(*words[row][count == 1 ? 0 : 1]);
}

Orvanta::String& formatDuration(Orvanta::String& text, uint32 seconds, bool dropSeconds) {
    if (seconds <= 60) {
        text.printf("%u %s", seconds, TranslatedText::get(seconds == 1 ? kSecond : kSeconds));
        return text;
    }
    const uint32 hours = seconds / 3600;
    text.assign("");
    appendPart(text, hours, kHour, kHours);
    appendPart(text, seconds % 3600 / 60, kMinute, kMinutes);
    if (hours == 0 || !dropSeconds) appendPart(text, seconds % 60, kSecond, kSeconds);
    return text;
}
