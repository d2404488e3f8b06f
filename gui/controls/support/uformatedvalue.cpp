// Formatted values and the value texts.
#include "controls/support/uformatedvalue.h"

#include "base/cmtime.h"
#include "services/cmdate.h"
#include "services/formatduration.h"
#include "services/point.h"
#include "services/translatedtext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

TranslatedText kBytes{"Bytes"};
TranslatedText kKB{"KB"};
TranslatedText kMB{"MB"};
TranslatedText kGB{"GB"};
TranslatedText kMono{"Mono"};
TranslatedText kStereo{"Stereo"};
TranslatedText kChannels{"Channels"};
TranslatedText kCopy{"Copy"};

// Decimals beyond this say nothing about a double, and keep texts short.
constexpr int32 kMaxPrecision = 15;

char* copyOut(char* buffer, int32 size, const Orvanta::String& text) {
    if (!buffer || size <= 0) return buffer;
    std::snprintf(buffer, size_t(size), "%s", text.text());
    return buffer;
}

void removeTrailingZeros(Orvanta::String& text) {
    const char* point = std::strchr(text.text(), '.');
    if (!point) return;
    int32 end = text.length();
    while (end > 0 && text.text()[end - 1] == '0') --end;
    if (text.text() + end - 1 == point) --end;
    text.assign(Orvanta::String(text).text(), end);
}

}  // namespace

UFormatedValue::UFormatedValue(int32 kind, int32 min, int32 max) : UIntValue(min, max), kind(kind) {
    if (kind == kFormatDateTime) {
        setMin(std::numeric_limits<int32>::min());
        setMax(std::numeric_limits<int32>::max());
    }
}

void UFormatedValue::getString(Orvanta::String& out) const { formatValue(out, int64(getIntValue()), kind); }

void UFormatedValue::setFromString(const char* text) {
    if (kind != kFormatDateTime) {
        UIntValue::setFromString(text);
        return;
    }
    CmTime time(getIntValue());
    if (text) time.setFromString(text);
    applyIntValue(Orvanta::truncateToInt32(double(time.getSeconds())));
}

bool UFormatedValue::getDate(CmTime& out) const {
    if (kind != kFormatDateTime) return false;
    out.setSeconds(getIntValue());
    return true;
}

void UFormatedValue::setDate(const CmTime& time) {
    setIntValue(Orvanta::truncateToInt32(double(time.getSeconds())));
}

// ---- value texts ------------------------------------------------------------------------

Orvanta::String& UFormatedValue::formatValue(Orvanta::String& out, int64 value, int32 kind) {
    switch (kind) {
        case kFormatPlain: return out.printf("%lld", static_cast<long long>(value));
        case kFormatSampleRate: return out.printf("%.3f kHz", double(float(value)) / 1000.0);
        case kFormatChannels: return formatChannels(out, Orvanta::truncateToInt32(double(value)));
        case kFormatBitDepth:
            return value == 32 ? out.assign("32 bit float") : out.printf("%lld bit", static_cast<long long>(value));
        case kFormatBitRate: return out.printf("%lld kBit/s", static_cast<long long>(value / 1000));
        case kFormatByteSize: return formatBytes(out, double(value));
        case kFormatDateTime: return formatDateTime(out, Orvanta::truncateToInt32(double(value)));
        case kFormatDuration:
            return formatDuration(out, uint32(std::clamp<int64>(value, 0, std::numeric_limits<uint32>::max())), true);
        default: return out.assign("");
    }
}

Orvanta::String& UFormatedValue::formatValue(Orvanta::String& out, uint32 low, uint32 high, int32 kind) {
    if (kind == kFormatDateTime) return formatDateTime(out, int32(low));
    if (kind == kFormatDuration) return formatDuration(out, low, true);
    return formatValue(out, int64((uint64(high) << 32) | low), kind);
}

char* UFormatedValue::formatValue(char* buffer, int32 size, int64 value, int32 kind) {
    Orvanta::String text;
    return copyOut(buffer, size, formatValue(text, value, kind));
}

Orvanta::String& UFormatedValue::formatNumber(Orvanta::String& out, double value, int32 precision) {
    if (precision < 0) {
        out.printf("%.2lf", value);
        removeTrailingZeros(out);
        return out;
    }
    precision = std::min(precision, kMaxPrecision);
    // A negative number that rounds to zero prints as zero, not "-0.00".
    if (value < 0.0 && std::fabs(value) * std::pow(10.0, precision) < 0.5) value = 0.0;
    return out.printf("%.*lf", precision, value);
}

char* UFormatedValue::formatNumber(char* buffer, int32 size, double value, int32 precision) {
    Orvanta::String text;
    return copyOut(buffer, size, formatNumber(text, value, precision));
}

Orvanta::String& UFormatedValue::formatChannels(Orvanta::String& out, int32 count) {
    if (count == 1) return out.assign(TranslatedText::get(kMono));
    if (count == 2) return out.assign(TranslatedText::get(kStereo));
    return out.printf("%d %s", count, TranslatedText::get(kChannels));
}

char* UFormatedValue::formatChannels(char* buffer, int32 size, int32 count) {
    Orvanta::String text;
    return copyOut(buffer, size, formatChannels(text, count));
}

Orvanta::String& UFormatedValue::formatBytes(Orvanta::String& out, double count) {
    if (!(count > 1024.0))
        return out.printf("%d %s", Orvanta::truncateToInt32(count), TranslatedText::get(kBytes));
    double scaled = count / 1024.0;
    if (scaled <= 1024.0) return out.printf("%.2f %s", scaled, TranslatedText::get(kKB));
    scaled /= 1024.0;
    if (scaled <= 1024.0) return out.printf("%.2f %s", scaled, TranslatedText::get(kMB));
    return out.printf("%.2f %s", scaled / 1024.0, TranslatedText::get(kGB));
}

char* UFormatedValue::formatBytes(char* buffer, int32 size, double count) {
    Orvanta::String text;
    return copyOut(buffer, size, formatBytes(text, count));
}

Orvanta::String& UFormatedValue::formatClock(Orvanta::String& out, uint32 seconds, bool padded, int32 unitStyle) {
    const uint32 h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    int32 unit = 2;
    uint32 leading = s;
    if (h > 0) {
        out.printf(padded ? "%.2u:%.2u:%.2u" : "%u:%.2u:%.2u", h, m, s);
        unit = 0;
        leading = h;
    } else if (m > 0) {
        out.printf(padded ? "%.2u:%.2u" : "%u:%.2u", m, s);
        unit = 1;
        leading = m;
    } else {
        out.printf(padded ? "%.2u" : "%u", s);
    }
    if (unitStyle == 0) return out;
    static const char* const kLetters[] = {"h", "m", "s"};
    out.append(" ");
    return out.append(unitStyle == 2 ? durationUnitWord(unit, leading) : kLetters[unit]);
}

char* UFormatedValue::formatClock(char* buffer, int32 size, uint32 seconds, bool padded, int32 unitStyle) {
    Orvanta::String text;
    return copyOut(buffer, size, formatClock(text, seconds, padded, unitStyle));
}

Orvanta::String& UFormatedValue::formatDateTime(Orvanta::String& out, int32 seconds) {
    const CmTime time(seconds);
    CmDate date;
    date.setFromTime(time);
    Orvanta::String clock;
    date.format(out, 0);
    time.toText(clock, false);
    out.append(" ");
    return out.append(clock);
}

void UFormatedValue::makeCopyName(Orvanta::String& name) {
    const char* copy = TranslatedText::get(kCopy);
    const char* text = name.text();
    const size_t wordLength = std::strlen(copy);
    const char* found = nullptr;
    if (wordLength > 0)
        for (const char* at = std::strstr(text, copy); at; at = std::strstr(at + 1, copy)) found = at;
    Orvanta::String result;
    if (!found) {
        result.printf("%s %s", text, copy);
        name = result;
        return;
    }
    int64 number = 1;
    const char* after = found + wordLength;
    while (*after && std::isspace(static_cast<unsigned char>(*after))) ++after;
    if (std::isdigit(static_cast<unsigned char>(*after)) || *after == '-' || *after == '+') {
        char* end = nullptr;
        const long long read = std::strtoll(after, &end, 10);
        if (end != after) number = read;
    }
    const char* cut = found;
    while (cut > text && std::isspace(static_cast<unsigned char>(cut[-1]))) --cut;
    const Orvanta::String stem(text, int32(cut - text));
    const int64 next = number < std::numeric_limits<int64>::max() ? number + 1 : number;
    result.printf("%s %s %lld", stem.text(), copy, static_cast<long long>(next));
    name = result;
}
