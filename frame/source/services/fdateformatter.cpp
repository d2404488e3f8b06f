// FDateFormatter over the C library: strftime_l and strptime_l with the
// formats the locale gives through nl_langinfo_l. Each call opens the user's
// locale afresh, so a changed environment takes effect at once.
#include "services/fdateformatter.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <string>

namespace {

class UserTimeLocale {
public:
    UserTimeLocale() : handle(newlocale(LC_TIME_MASK, "", locale_t(0))) {
        if (!handle) handle = newlocale(LC_TIME_MASK, "C", locale_t(0));
    }
    ~UserTimeLocale() {
        if (handle) freelocale(handle);
    }
    UserTimeLocale(const UserTimeLocale&) = delete;
    UserTimeLocale& operator=(const UserTimeLocale&) = delete;

    bool isValid() const { return handle != locale_t(0); }
    locale_t get() const { return handle; }
    std::string item(nl_item what) const { return nl_langinfo_l(what, handle); }

private:
    locale_t handle;
};

// Replaces the composite directives so that only single fields remain.
std::string expand(const std::string& format, const UserTimeLocale& locale) {
    std::string result;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            result += format[i];
            continue;
        }
        const char directive = format[++i];
        switch (directive) {
            case 'D': result += "%m/%d/%y"; break;
            case 'F': result += "%Y-%m-%d"; break;
            case 'T': result += "%H:%M:%S"; break;
            case 'R': result += "%H:%M"; break;
            case 'r': {
                const std::string ampm = locale.item(T_FMT_AMPM);
                result += ampm.empty() || ampm.find("%r") != std::string::npos ? "%I:%M:%S %p" : ampm;
                break;
            }
            default: result += '%', result += directive;
        }
    }
    return result;
}

std::string shortDateFormat(const UserTimeLocale& locale) {
    const std::string format = expand(locale.item(D_FMT), locale);
    return format.empty() ? "%m/%d/%y" : format;
}

// Where day, month and year come in the short format: "dmy", "mdy" or "ymd".
std::string fieldOrder(const std::string& format) {
    std::string order;
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        const char directive = format[++i];
        char field = 0;
        if (directive == 'd' || directive == 'e') field = 'd';
        if (directive == 'm' || directive == 'b' || directive == 'B' || directive == 'h') field = 'm';
        if (directive == 'y' || directive == 'Y') field = 'y';
        if (field && order.find(field) == std::string::npos) order += field;
    }
    return order.size() == 3 ? order : "mdy";
}

std::string namedMonthFormat(const UserTimeLocale& locale, bool fullName) {
    const std::string order = fieldOrder(shortDateFormat(locale));
    const char* month = fullName ? "%B" : "%b";
    if (order == "dmy") return std::string("%-d ") + month + " %Y";
    if (order == "ymd") return std::string("%Y ") + month + " %-d";
    return std::string(month) + " %-d, %Y";
}

std::string dateFormat(const UserTimeLocale& locale, int32 style) {
    if (style == FDateFormatter::kMedium) return namedMonthFormat(locale, false);
    if (style == FDateFormatter::kLong) return namedMonthFormat(locale, true);
    return shortDateFormat(locale);
}

std::string timeFormat(const UserTimeLocale& locale, bool withSeconds) {
    std::string format = expand(locale.item(T_FMT), locale);
    if (format.empty()) format = "%H:%M:%S";
    if (withSeconds) return format;
    const size_t seconds = format.find("%S");
    if (seconds == std::string::npos) return format;
    const bool separated = seconds > 0 && (format[seconds - 1] == ':' || format[seconds - 1] == '.');
    format.erase(separated ? seconds - 1 : seconds, separated ? 3 : 2);
    return format;
}

bool format(const UserTimeLocale& locale, const std::string& pattern, const tm& fields, Orvanta::String& out) {
    char buffer[256];
    const size_t length = strftime_l(buffer, sizeof buffer, pattern.c_str(), &fields, locale.get());
    if (length == 0) return false;
    out.assign(buffer, int32(length));
    return true;
}

// The whole text in the pattern, blanks allowed at its end.
bool parseWhole(const UserTimeLocale& locale, const char* text, const std::string& pattern, tm& fields) {
    fields = tm{};
    const char* rest = strptime_l(text, pattern.c_str(), &fields, locale.get());
    if (!rest) return false;
    while (*rest == ' ' || *rest == '\t') ++rest;
    return *rest == 0;
}

}  // namespace

bool FDateFormatter::formatDate(int32 year, int32 month, int32 day, int32 style, Orvanta::String& out) {
    const UserTimeLocale locale;
    if (!locale.isValid() || month < 1 || month > 12 || day < 1 || day > 31) return false;
    tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = 12;
    // Fills the weekday and the day of the year for the formats that show
    // them; a day the month does not have would roll over.
    tm normalised = fields;
    timegm(&normalised);
    if (normalised.tm_mon != fields.tm_mon || normalised.tm_mday != day) return false;
    return format(locale, dateFormat(locale, style), normalised, out);
}

bool FDateFormatter::formatTime(int32 hour, int32 minute, int32 second, bool withSeconds, Orvanta::String& out) {
    const UserTimeLocale locale;
    if (!locale.isValid()) return false;
    tm fields{};
    fields.tm_year = 70;
    fields.tm_mday = 1;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return format(locale, timeFormat(locale, withSeconds), fields, out);
}

bool FDateFormatter::parseDate(const char* text, int32& year, int32& month, int32& day) {
    const UserTimeLocale locale;
    if (!text || !locale.isValid()) return false;
    std::string pattern = shortDateFormat(locale);
    tm fields;
    bool parsed = parseWhole(locale, text, pattern, fields);
    const size_t shortYear = pattern.find("%y");
    if (!parsed && shortYear != std::string::npos) {
        pattern[shortYear + 1] = 'Y';
        parsed = parseWhole(locale, text, pattern, fields);
    }
    if (!parsed) return false;
    year = fields.tm_year + 1900;
    month = fields.tm_mon + 1;
    day = fields.tm_mday;
    return true;
}

bool FDateFormatter::parseTime(const char* text, int32& hour, int32& minute, int32& second) {
    const UserTimeLocale locale;
    if (!text || !locale.isValid()) return false;
    const std::string medium = timeFormat(locale, true);
    for (const std::string& pattern : {timeFormat(locale, false), medium, medium + " %Z"}) {
        tm fields;
        if (!parseWhole(locale, text, pattern, fields)) continue;
        hour = fields.tm_hour;
        minute = fields.tm_min;
        second = fields.tm_sec;
        return true;
    }
    return false;
}
