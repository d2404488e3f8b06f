// CmTime, the system's time value: seconds of local standard time (daylight
// saving taken out) since 1 January 1901, 00:00, held in 64 bits so that time
// stamps after 2037 keep their meaning. Times sort, hash and compare by value,
// turn into wall-clock time and back through the system's time-zone rules,
// into text in the user's locale, and are offered to plug-ins as
// Orvanta::ITime. A value that holds only a time of day counts from 0.
//
// The stored binary form keeps its 32 bits: a value outside 0..2^32-1 cannot
// be written there and the write fails.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"
#include "services/itime.h"

class CmDate;

// A UTC moment counted in seconds since 1 January 1904, as older file
// systems and file formats store it.
struct UTCDateTime {
    uint16 highSeconds = 0;
    uint32 lowSeconds = 0;
    uint16 fraction = 0;  // 1/65536 second
};

class CmTime : public CmObject, public Orvanta::ITime {
    CM_DECLARE_CLASS(CmTime, CmObject)

public:
    // Seconds from 1901-01-01 to 1970-01-01.
    static constexpr int64 kUnixEpochOffset = 2177452800;
    // Seconds from 1904-01-01 to 1970-01-01.
    static constexpr int64 kUTCDateTimeOffset = 2082844800;

    CmTime() = default;
    explicit CmTime(int64 seconds) : seconds(seconds) {}
    // A time of day: hour * 3600 + minute * 60 + second.
    CmTime(int32 hour, int32 minute, int32 second) : seconds(int64(hour) * 3600 + int64(minute) * 60 + second) {}
    // The wall-clock time hour:minute:second on date, in the system's zone.
    CmTime(const CmDate& date, int32 hour, int32 minute, int32 second);
    // The hour and minute of timeOfDay's wall-clock form, its seconds mod 60.
    CmTime(const CmDate& date, const CmTime& timeOfDay);
    CmTime(const CmTime& other) : CmObject(other), ITime(), seconds(other.seconds) {}
    CmTime& operator=(const CmTime& other) {
        seconds = other.seconds;
        return *this;
    }

    // [any-thread] Also answers ITime's identifier with that part.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    // The value of date at hour:minute:second standard time.
    static CmTime standardTime(const CmDate& date, int32 hour, int32 minute, int32 second);
    // When daylight saving begins (ends) in year, as standard time; a value
    // of 0 when the zone does not change in that year.
    static CmTime daylightSavingStart(int32 year);
    static CmTime daylightSavingEnd(int32 year);

    int64 getSeconds() const { return seconds; }
    void setSeconds(int64 value) { seconds = value; }

    // [any-thread] The moment unixSeconds (UTC, since 1970) in the system's
    // time zone. False, value unchanged, when the zone cannot be worked out.
    bool setFromUtc(int64 unixSeconds);
    // [any-thread] The same for a UTC date-time since 1904.
    bool setFromUTCDateTime(const UTCDateTime& dateTime);
    // Whether the system's zone observes daylight saving at this moment.
    bool isDaylightSaving() const;
    // The value as the clocks on the wall show it (daylight saving added).
    CmTime toWallClock() const;
    // Of the wall-clock form.
    int32 getHour() const;
    int32 getMinute() const;
    // Of the stored standard time.
    int32 getStandardHour() const;
    int32 getStandardMinute() const;
    int32 getSecond() const;

    // A time of day in the user's locale; false, unchanged, for other text.
    bool setFromString(const char* text);
    // The wall-clock time of day in the user's locale, with or without seconds.
    bool toText(Orvanta::String& text, bool withSeconds) const;
    // The value as a duration in the user's language: "1 hour, 2 minutes,
    // 5 seconds"; up to 60 seconds as seconds alone; dropSeconds leaves them
    // out beside hours. Negative values count as 0.
    void toDurationText(Orvanta::String& text, bool dropSeconds) const;

    // Interface part; the outputs must not be null (2 otherwise).
    tresult getHour(int32* out) override;
    tresult getMinute(int32* out) override;
    tresult getSecond(int32* out) override;
    tresult setToNow() override;
    tresult getDate(Orvanta::FUnknown* date) override;

    // By value with another time; the CmObject rule otherwise.
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    uint32 hash(uint32 tableSize) const override;
    // The value as uint32 in the stream's byte order.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // The integer "Seconds"; restoring answers false when it is missing.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

private:
    int64 seconds = 0;
};
