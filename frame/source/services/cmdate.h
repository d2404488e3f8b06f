// CmDate, the calendar date of the system: a Julian day number in the
// Gregorian calendar (2415386 is 1 January 1901, 2451545 is 1 January 2000;
// 0 is "no date"). Dates sort, hash and compare by day number, persist in
// archives and attribute lists, convert to and from text in the user's locale,
// and are offered to plug-ins as Orvanta::IDate.
//
// Months are numbered 1-12 and weekdays 1 (Monday) to 7 (Sunday). Years of 99
// or less given to the constructors and setters count from 1900.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"
#include "services/idate.h"

class CmTime;

class CmDate : public CmObject, public Orvanta::IDate {
    CM_DECLARE_CLASS(CmDate, CmObject)

public:
    // The day of time value 0: 1 January 1901.
    static constexpr uint32 kEpochDay = 2415386;

    CmDate() = default;
    explicit CmDate(uint32 day) : day(day) {}
    CmDate(int32 day, int32 month, int32 year) : day(dayNumber(day, month, year)) {}
    CmDate(int32 day, const char* monthName, int32 year) : CmDate(day, monthFromName(monthName), year) {}
    // Year 0: kEpochDay + dayOfYear. Otherwise the dayOfYear-th day of the
    // year (1 is 1 January), years 1 to 100 counting from 1900.
    CmDate(uint32 dayOfYear, int32 year);
    // The last day with that weekday strictly before reference; no date for a
    // weekday outside 1-7.
    CmDate(const CmDate& reference, int32 weekday);
    CmDate(const CmDate& reference, const char* weekdayName)
        : CmDate(reference, weekdayFromName(weekdayName)) {}
    CmDate(const CmDate& other) : CmObject(other), IDate(), day(other.day) {}
    CmDate& operator=(const CmDate& other) {
        day = other.day;
        return *this;
    }

    // [any-thread] Also answers IDate's identifier with that part.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    // 0 for an impossible date (a month outside 1-12, a day the month lacks).
    static uint32 dayNumber(int32 day, int32 month, int32 year);
    // The components of a day number; all 0 for day number 0.
    static void components(uint32 dayNumber, int32& day, int32& month, int32& year);
    // 1-12 for a month's full English name in any case; 0 otherwise.
    static int32 monthFromName(const char* name);
    // 1-7 for a weekday's full English name in any case; 0 otherwise.
    static int32 weekdayFromName(const char* name);

    uint32 getDayNumber() const { return day; }
    void setDayNumber(uint32 dayNumber) { day = dayNumber; }
    int32 getDay() const;
    int32 getMonth() const;
    int32 getYear() const;
    // 1 Monday ... 7 Sunday.
    int32 getWeekday() const { return int32(day % 7) + 1; }

    // False (unchanged) for a month outside 1-12; a day the new month lacks
    // leaves no date.
    bool setMonth(int32 month);
    // False (unchanged) when the date would not exist or there is no date.
    bool setYear(int32 year);
    // The day of the wall-clock form of time.
    void setFromTime(const CmTime& time);
    // False, date unchanged, when the text is no date in the locale's short
    // style; an impossible date parsed gives no date.
    bool setFromString(const char* text);
    // Style 1 medium, 2 long, any other short; false for no date.
    bool format(Orvanta::String& text, int32 style) const;

    // Interface part; the outputs must not be null (2 otherwise).
    tresult getDay(int32* out) override;
    tresult getMonth(int32* out) override;
    tresult getYear(int32* out) override;
    tresult setToday() override;
    tresult toText(int32 style, char* text, int32 textSize) override;

    // By day number with another date; the CmObject rule otherwise.
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    uint32 hash(uint32 tableSize) const override;
    // The day number as uint32 in the stream's byte order.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // The integer "Julian"; restoring answers false when it is missing.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

private:
    uint32 day = 0;
};
