// CmDate. Day numbers follow the classic Julian-day conversion in integer
// arithmetic (64-bit, so that no year overflows), with March as the first
// month of the computing year so that leap days fall at its end.
#include "services/cmdate.h"

#include "base/cmtime.h"
#include "base/fattributes.h"
#include "services/fdateformatter.h"
#include "storage/farchive.h"
#include "storage/fstream.h"
#include "storage/hostclasses.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <strings.h>

CM_DEFINE_CLASS(CmDate)

namespace {

constexpr const char* kJulianKey = "Julian";
constexpr int64 kDayOffset = 1721119;

constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kWeekdayNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                          "Friday", "Saturday", "Sunday"};

bool isLeapYear(int64 year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32 monthLength(int32 month, int64 year) {
    static constexpr int32 lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

int32 indexOfName(const char* name, const char* const* names, int32 count) {
    if (!name) return 0;
    for (int32 i = 0; i < count; ++i)
        if (strcasecmp(name, names[i]) == 0) return i + 1;
    return 0;
}

// Floor division, so that dates before the computing epoch come out right.
int64 floorDiv(int64 a, int64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

Orvanta::FUnknown* createDate() { return static_cast<Orvanta::IDate*>(new CmDate); }

void registerHostClass() { FHostClasses::registerClass(Orvanta::IDate::iid.toTUID(), &createDate); }

FDeferredRegistrar hostClass(&registerHostClass);

}  // namespace

CmDate::CmDate(uint32 dayOfYear, int32 year) {
    if (year == 0) {
        day = kEpochDay + dayOfYear;
        return;
    }
    if (year >= 1 && year <= 100) year += 1900;
    const int64 first = dayNumber(1, 1, year);
    const int64 result = first + int64(dayOfYear) - 1;
    day = first != 0 && result > 0 && result <= int64(UINT32_MAX) ? uint32(result) : 0;
}

CmDate::CmDate(const CmDate& reference, int32 weekday) : CmObject(reference), IDate() {
    if (weekday < 1 || weekday > 7) return;
    const int64 back = ((int64(reference.day % 7) - weekday + 7) % 7) + 1;
    day = int64(reference.day) > back ? uint32(reference.day - back) : 0;
}

tresult CmDate::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IDate::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IDate*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

uint32 CmDate::dayNumber(int32 day, int32 month, int32 year) {
    int64 y = year <= 99 ? int64(year) + 1900 : year;
    if (month < 1 || month > 12 || day < 1 || day > monthLength(month, y)) return 0;
    int64 m = month;
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        --y;
    }
    const int64 c = floorDiv(y, 100);
    const int64 a = y - 100 * c;
    const int64 result = day + floorDiv(146097 * c, 4) + (1461 * a) / 4 + (153 * m + 2) / 5 + kDayOffset;
    return result > 0 && result <= int64(UINT32_MAX) ? uint32(result) : 0;
}

void CmDate::components(uint32 dayNumber, int32& day, int32& month, int32& year) {
    if (dayNumber == 0) {
        day = month = year = 0;
        return;
    }
    int64 t = 4 * (int64(dayNumber) - kDayOffset) - 1;
    const int64 c = floorDiv(t, 146097);
    t = t - 146097 * c;
    t -= ((t % 4) + 4) % 4;
    const int64 y = (t + 3) / 1461;
    t = (t - 1461 * y + 7) / 4;
    const int64 m = (5 * t - 3) / 153;
    day = int32((5 * t - 153 * m + 2) / 5);
    month = int32(m < 10 ? m + 3 : m - 9);
    year = int32(100 * c + y + (m >= 10 ? 1 : 0));
}

int32 CmDate::monthFromName(const char* name) { return indexOfName(name, kMonthNames, 12); }

int32 CmDate::weekdayFromName(const char* name) { return indexOfName(name, kWeekdayNames, 7); }

int32 CmDate::getDay() const {
    int32 d, m, y;
    components(day, d, m, y);
    return d;
}

int32 CmDate::getMonth() const {
    int32 d, m, y;
    components(day, d, m, y);
    return m;
}

int32 CmDate::getYear() const {
    int32 d, m, y;
    components(day, d, m, y);
    return y;
}

bool CmDate::setMonth(int32 month) {
    if (month < 1 || month > 12) return false;
    int32 d, m, y;
    components(day, d, m, y);
    day = dayNumber(d, month, y);
    return true;
}

bool CmDate::setYear(int32 year) {
    int32 d, m, y;
    components(day, d, m, y);
    const uint32 moved = day == 0 ? 0 : dayNumber(d, m, year);
    if (moved == 0) return false;
    day = moved;
    return true;
}

void CmDate::setFromTime(const CmTime& time) {
    const int64 result = floorDiv(time.toWallClock().getSeconds(), 86400) + kEpochDay;
    day = result > 0 && result <= int64(UINT32_MAX) ? uint32(result) : 0;
}

bool CmDate::setFromString(const char* text) {
    int32 y, m, d;
    if (!FDateFormatter::parseDate(text, y, m, d)) return false;
    day = dayNumber(d, m, y);
    return true;
}

bool CmDate::format(Orvanta::String& text, int32 style) const {
    int32 d, m, y;
    components(day, d, m, y);
    return day != 0 && FDateFormatter::formatDate(y, m, d, style, text);
}

tresult CmDate::getDay(int32* out) {
    if (!out) return 2;
    *out = getDay();
    return kResultOk;
}

tresult CmDate::getMonth(int32* out) {
    if (!out) return 2;
    *out = getMonth();
    return kResultOk;
}

tresult CmDate::getYear(int32* out) {
    if (!out) return 2;
    *out = getYear();
    return kResultOk;
}

tresult CmDate::setToday() {
    time_t now = time(nullptr);
    tm local;
    if (now == time_t(-1) || !localtime_r(&now, &local)) {
        now = 1;
        localtime_r(&now, &local);
    }
    day = dayNumber(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return kResultOk;
}

tresult CmDate::toText(int32 style, char* text, int32 textSize) {
    if (!text || textSize < 1) return 2;
    Orvanta::String formatted;
    if (!format(formatted, style)) return kResultFalse;
    const int32 length = std::min({formatted.length(), textSize - 1, kTextSize - 1});
    std::memcpy(text, formatted.text(), size_t(length));
    text[length] = 0;
    return kResultOk;
}

bool CmDate::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) ? static_cast<const CmDate*>(other)->day == day
                                                : CmObject::isEqual(other);
}

int32 CmDate::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::compare(other);
    const uint32 otherDay = static_cast<const CmDate*>(other)->day;
    return day == otherDay ? 0 : (otherDay < day ? 1 : -1);
}

uint32 CmDate::hash(uint32 tableSize) const { return tableSize ? day % tableSize : 0; }

bool CmDate::read(FArchive* archive) {
    uint32 value;
    if (!archive || !archive->getStream()->readUInt32(value)) return false;
    day = value;
    return true;
}

bool CmDate::write(FArchive* archive) const { return archive && archive->getStream()->writeUInt32(day); }

bool CmDate::storeAttributes(FAttributes* attributes) const {
    return attributes && attributes->setInt(kJulianKey, day);
}

bool CmDate::restoreAttributes(FAttributes* attributes) {
    uint32 value;
    if (!attributes || !attributes->getInt32(kJulianKey, value)) return false;
    day = value;
    return true;
}
