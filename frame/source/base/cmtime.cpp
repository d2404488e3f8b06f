// CmTime. Standard time is turned into UTC and back through the C library's
// zone rules: mktime with tm_isdst = 0 reads broken-down fields as standard
// time, localtime_r tells whether daylight saving is in effect at a moment.
// Calendar fields come from CmDate's day numbers, so every value, also one
// beyond 2038 or before 1970, converts without a 32-bit limit.
#include "base/cmtime.h"

#include "base/fattributes.h"
#include "services/cmdate.h"
#include "services/fdateformatter.h"
#include "services/formatduration.h"
#include "storage/farchive.h"
#include "storage/fstream.h"
#include "storage/hostclasses.h"

#include <algorithm>
#include <ctime>

CM_DEFINE_CLASS(CmTime)

namespace {

constexpr int64 kDay = 86400;
constexpr const char* kSecondsKey = "Seconds";

int64 floorDiv(int64 a, int64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64 floorMod(int64 a, int64 b) { return a - floorDiv(a, b) * b; }

// The calendar fields of a value, read without any zone.
tm fieldsOf(int64 value) {
    int32 day, month, year;
    CmDate::components(uint32(floorDiv(value, kDay) + CmDate::kEpochDay), day, month, year);
    const int64 inDay = floorMod(value, kDay);
    tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = int(inDay / 3600);
    fields.tm_min = int(inDay / 60 % 60);
    fields.tm_sec = int(inDay % 60);
    return fields;
}

int64 valueOf(const tm& fields) {
    const int64 day = CmDate::dayNumber(fields.tm_mday, fields.tm_mon + 1, fields.tm_year + 1900);
    return (day - CmDate::kEpochDay) * kDay + fields.tm_hour * 3600 + fields.tm_min * 60 + fields.tm_sec;
}

// mktime over fields; false when the C library cannot place them. A -1
// result is also a valid moment, so success is told by the weekday it fills.
bool utcOfFields(tm fields, int64& unix) {
    fields.tm_wday = -1;
    const time_t moment = mktime(&fields);
    if (fields.tm_wday == -1) return false;
    unix = moment;
    return true;
}

bool localFields(int64 unix, tm& fields) {
    const time_t moment = time_t(unix);
    return localtime_r(&moment, &fields) != nullptr;
}

bool utcOfStandard(int64 standard, int64& unix) {
    tm fields = fieldsOf(standard);
    fields.tm_isdst = 0;
    return utcOfFields(fields, unix);
}

// Wall-clock fields read as standard time land later by the daylight-saving
// shift, whatever its size in the zone.
bool standardOfUtc(int64 unix, int64& standard) {
    tm local;
    if (!localFields(unix, local)) return false;
    const int64 wall = valueOf(local);
    if (local.tm_isdst <= 0) {
        standard = wall;
        return true;
    }
    local.tm_isdst = 0;
    int64 asStandard;
    if (!utcOfFields(local, asStandard)) return false;
    standard = wall - (asStandard - unix);
    return true;
}

bool isDaylightAt(int64 unix) {
    tm local;
    return localFields(unix, local) && local.tm_isdst > 0;
}

// The first moment after from, up to to, whose daylight-saving state is
// intoDaylight after a moment of the other state: day steps, then halving.
bool findChange(int64 from, int64 to, bool intoDaylight, int64& moment) {
    bool before = isDaylightAt(from);
    for (int64 low = from; low < to; low += kDay) {
        int64 high = low + kDay < to ? low + kDay : to;
        const bool after = isDaylightAt(high);
        if (after != before && after == intoDaylight) {
            int64 bottom = low;
            while (high - bottom > 1) {
                const int64 middle = bottom + (high - bottom) / 2;
                (isDaylightAt(middle) == after ? high : bottom) = middle;
            }
            moment = high;
            return true;
        }
        before = after;
    }
    return false;
}

CmTime daylightChange(int32 year, bool intoDaylight) {
    int64 from, to, moment, standard;
    const bool found = utcOfStandard(CmTime::standardTime(CmDate(1, 1, year), 0, 0, 0).getSeconds(), from) &&
                       utcOfStandard(CmTime::standardTime(CmDate(1, 1, year + 1), 0, 0, 0).getSeconds(), to) &&
                       findChange(from, to, intoDaylight, moment) && standardOfUtc(moment, standard);
    return CmTime(found ? standard : 0);
}

Orvanta::FUnknown* createTime() { return static_cast<Orvanta::ITime*>(new CmTime); }

void registerHostClass() { FHostClasses::registerClass(Orvanta::ITime::iid.toTUID(), &createTime); }

FDeferredRegistrar hostClass(&registerHostClass);

}  // namespace

CmTime::CmTime(const CmDate& date, int32 hour, int32 minute, int32 second)
    : seconds(standardTime(date, hour, minute, second).seconds) {
    tm fields = fieldsOf(seconds);
    fields.tm_isdst = -1;
    int64 unix, standard;
    if (utcOfFields(fields, unix) && standardOfUtc(unix, standard)) seconds = standard;
}

CmTime::CmTime(const CmDate& date, const CmTime& timeOfDay)
    : CmTime(date, timeOfDay.getHour(), timeOfDay.getMinute(), timeOfDay.getSecond()) {}

tresult CmTime::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::ITime::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::ITime*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

CmTime CmTime::standardTime(const CmDate& date, int32 hour, int32 minute, int32 second) {
    return CmTime((int64(date.getDayNumber()) - CmDate::kEpochDay) * kDay + int64(hour) * 3600 +
                  int64(minute) * 60 + second);
}

CmTime CmTime::daylightSavingStart(int32 year) { return daylightChange(year, true); }

CmTime CmTime::daylightSavingEnd(int32 year) { return daylightChange(year, false); }

bool CmTime::setFromUtc(int64 unixSeconds) {
    int64 standard;
    if (!standardOfUtc(unixSeconds, standard)) return false;
    seconds = standard;
    return true;
}

bool CmTime::setFromUTCDateTime(const UTCDateTime& dateTime) {
    const int64 since1904 = int64((uint64(dateTime.highSeconds) << 32) | dateTime.lowSeconds);
    return setFromUtc(since1904 - kUTCDateTimeOffset);
}

bool CmTime::isDaylightSaving() const {
    int64 unix;
    return utcOfStandard(seconds, unix) && isDaylightAt(unix);
}

CmTime CmTime::toWallClock() const {
    int64 unix;
    tm local;
    if (!utcOfStandard(seconds, unix) || !localFields(unix, local)) return *this;
    return CmTime(valueOf(local));
}

int32 CmTime::getHour() const { return int32(floorMod(toWallClock().seconds, kDay) / 3600); }

int32 CmTime::getMinute() const { return int32(floorMod(toWallClock().seconds, 3600) / 60); }

int32 CmTime::getStandardHour() const { return int32(floorMod(seconds, kDay) / 3600); }

int32 CmTime::getStandardMinute() const { return int32(floorMod(seconds, 3600) / 60); }

int32 CmTime::getSecond() const { return int32(floorMod(seconds, 60)); }

bool CmTime::setFromString(const char* text) {
    int32 hour, minute, second;
    if (!FDateFormatter::parseTime(text, hour, minute, second)) return false;
    seconds = int64(hour) * 3600 + minute * 60 + second;
    return true;
}

bool CmTime::toText(Orvanta::String& text, bool withSeconds) const {
    const int64 wall = toWallClock().seconds;
    return FDateFormatter::formatTime(int32(floorMod(wall, kDay) / 3600), int32(floorMod(wall, 3600) / 60),
                                      getSecond(), withSeconds, text);
}

void CmTime::toDurationText(Orvanta::String& text, bool dropSeconds) const {
    formatDuration(text, uint32(std::clamp<int64>(seconds, 0, UINT32_MAX)), dropSeconds);
}

tresult CmTime::getHour(int32* out) {
    if (!out) return 2;
    *out = getHour();
    return kResultOk;
}

tresult CmTime::getMinute(int32* out) {
    if (!out) return 2;
    *out = getMinute();
    return kResultOk;
}

tresult CmTime::getSecond(int32* out) {
    if (!out) return 2;
    *out = getSecond();
    return kResultOk;
}

tresult CmTime::setToNow() {
    const time_t now = time(nullptr);
    if (now == time_t(-1) || !setFromUtc(now)) setFromUtc(1);
    return kResultOk;
}

tresult CmTime::getDate(Orvanta::FUnknown* date) {
    auto* target = static_cast<CmDate*>(cmObjectCast(date, CmDate::kClassName));
    if (!target) return 2;
    target->setFromTime(*this);
    return kResultOk;
}

bool CmTime::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) ? static_cast<const CmTime*>(other)->seconds == seconds
                                                : CmObject::isEqual(other);
}

int32 CmTime::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::compare(other);
    const int64 otherSeconds = static_cast<const CmTime*>(other)->seconds;
    return seconds == otherSeconds ? 0 : (otherSeconds < seconds ? 1 : -1);
}

uint32 CmTime::hash(uint32 tableSize) const { return tableSize ? uint32(floorMod(seconds, tableSize)) : 0; }

bool CmTime::read(FArchive* archive) {
    uint32 value;
    if (!archive || !archive->getStream()->readUInt32(value)) return false;
    seconds = value;
    return true;
}

bool CmTime::write(FArchive* archive) const {
    if (!archive || seconds < 0 || seconds > int64(UINT32_MAX)) return false;
    return archive->getStream()->writeUInt32(uint32(seconds));
}

bool CmTime::storeAttributes(FAttributes* attributes) const {
    return attributes && attributes->setInt(kSecondsKey, seconds);
}

bool CmTime::restoreAttributes(FAttributes* attributes) {
    int64 value;
    if (!attributes || !attributes->getInt(kSecondsKey, value)) return false;
    seconds = value;
    return true;
}
