// UFormatedValue, an integer value that shows itself as a text of a fixed
// kind (sample rate, channels, bit depth, bit rate, byte size, date and time,
// duration), so that any display bound to it shows the text without knowing
// the kind; and the value texts other modules format directly: numbers,
// byte sizes, channel counts, clock times, dates and the name for a copy.
// Unit words are translated. Main thread only.
//
// The buffer forms write at most size bytes, always terminated.
#pragma once

#include "base/orvantastring.h"
#include "values/uintvalue.h"

class CmTime;

class UFormatedValue : public UIntValue {
    CM_DECLARE_CLASS_NO_RECORD(UFormatedValue, UIntValue)

public:
    enum Kind : int32 {
        kFormatPlain = -1,
        kFormatSampleRate = 0,
        kFormatChannels = 1,
        kFormatBitDepth = 2,
        kFormatBitRate = 3,
        kFormatByteSize = 4,
        kFormatDateTime = 5,
        kFormatDuration = 6,
    };

    // Starts at min; a date and time takes the whole int32 range.
    UFormatedValue(int32 kind = kFormatPlain, int32 min = 0, int32 max = 1);
    UFormatedValue(const UFormatedValue& other) = default;

    int32 getFormatKind() const { return kind; }
    // The text of the current value by kind; empty for an unknown kind.
    void getString(Orvanta::String& out) const override;
    // A date and time reads text as a clock time and applies it (the value is
    // kept when the text is no time; the target is told either way); other
    // kinds parse as the integer value does.
    void setFromString(const char* text) override;
    // The value as a time's seconds; false unless a date and time.
    bool getDate(CmTime& out) const;
    void setDate(const CmTime& time);

    // ---- value texts
    static Orvanta::String& formatValue(Orvanta::String& out, int64 value, int32 kind);
    // kinds 5 and 6 read the low word alone.
    static Orvanta::String& formatValue(Orvanta::String& out, uint32 low, uint32 high, int32 kind);
    static char* formatValue(char* buffer, int32 size, int64 value, int32 kind);
    // precision 0 and up gives that many decimals (at most 15) and never
    // "-0.00"; below 0 two decimals with trailing zeros removed.
    static Orvanta::String& formatNumber(Orvanta::String& out, double value, int32 precision);
    static char* formatNumber(char* buffer, int32 size, double value, int32 precision);
    static Orvanta::String& formatChannels(Orvanta::String& out, int32 count);
    static char* formatChannels(char* buffer, int32 size, int32 count);
    // Bytes up to 1024, then KB, MB and GB with two decimals.
    static Orvanta::String& formatBytes(Orvanta::String& out, double count);
    static char* formatBytes(char* buffer, int32 size, double count);
    // "1:02:03"; padded gives two digits in front too. unitStyle 0 adds
    // nothing, 2 the word of the leading part, others its letter.
    static Orvanta::String& formatClock(Orvanta::String& out, uint32 seconds, bool padded, int32 unitStyle);
    static char* formatClock(char* buffer, int32 size, uint32 seconds, bool padded, int32 unitStyle);
    // The date (short style) and the clock time of the time.
    static Orvanta::String& formatDateTime(Orvanta::String& out, int32 seconds);
    // "Name" → "Name Copy" → "Name Copy 2" → "Name Copy 3".
    static void makeCopyName(Orvanta::String& name);

private:
    int32 kind;
};
