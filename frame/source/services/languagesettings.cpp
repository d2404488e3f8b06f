// The language table, the double-byte rules, and working out the system
// language from the shipped localisations and the locale environment.
#include "services/languagesettings.h"

#include "services/iapplicationservices.h"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <strings.h>

#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

struct Language {
    const char* name;
    const char* shortCode;
};

constexpr Language kLanguages[LanguageSettings::kLanguageCount] = {
    {"English", "us"},    {"German", "de"},     {"French", "fr"},     {"Japanese", "jp"},
    {"Spanish", "es"},    {"Italian", "it"},    {"Arabic", "ar"},     {"Bulgarian", "bg"},
    {"Catalan", "ca"},    {"Chinese", "zh"},    {"Czech", "cs"},      {"Danish", "da"},
    {"Greek", "el"},      {"Finnish", "fi"},    {"Hebrew", "he"},     {"Hungarian", "hu"},
    {"Icelandic", "is"},  {"Korean", "ko"},     {"Dutch", "nl"},      {"Norwegian", "no"},
    {"Polish", "pl"},     {"Portuguese", "pt"}, {"Romanian", "ro"},   {"Russian", "ru"},
    {"Croatian", "hr"},   {"Serbian", "sr"},    {"Slovak", "sk"},     {"Albanian", "sq"},
    {"Swedish", "sv"},    {"Thai", "th"},       {"Turkish", "tr"},    {"Urdu", "ur"},
    {"Indonesian", "id"}, {"Ukrainian", "uk"},  {"Belarusian", "be"}, {"Slovenian", "sl"},
    {"Estonian", "et"},   {"Latvian", "lv"},    {"Lithuanian", "lt"}, {"Farsi", "fa"},
    {"Vietnamese", "vi"}, {"Armenian", "hy"},   {"Azeri", "az"},      {"Basque", "eu"},
    {"Macedonian", "mk"}, {"Afrikaans", "af"},  {"Faeroese", "fo"},   {"Hindi", "hi"},
    {"Malay", "ms"},      {"Brazilian Portuguese", "bp"},
};

bool inTable(int32 code) { return code >= 0 && code < LanguageSettings::kLanguageCount; }

// ---- the locale environment ------------------------------------------------------------

std::string_view environment(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

// The first of the variables that is set and not empty.
std::string_view firstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (std::string_view value = environment(name); !value.empty()) return value;
    }
    return {};
}

// "de_DE.UTF-8@euro" → language "de", region "DE".
struct LocaleName {
    std::string_view language;
    std::string_view region;

    explicit LocaleName(std::string_view text) {
        const size_t languageEnd = text.find_first_of("_.@");
        language = text.substr(0, languageEnd);
        if (languageEnd == std::string_view::npos || text[languageEnd] != '_') return;
        const std::string_view rest = text.substr(languageEnd + 1);
        region = rest.substr(0, rest.find_first_of(".@"));
    }
};

// The table code a locale's language stands for; -1 when it names none.
int32 codeForLocale(std::string_view text) {
    const LocaleName locale(text);
    if (locale.language == "pt" && locale.region == "BR") return LanguageSettings::kBrazilianPortuguese;
    static constexpr std::pair<std::string_view, int32> kIsoCodes[] = {
        {"en", 0}, {"ja", 3}, {"nb", 19}, {"nn", 19}, {"iw", 14}, {"in", 32}};
    for (const auto& [iso, code] : kIsoCodes) {
        if (locale.language == iso) return code;
    }
    for (int32 code = 0; code < LanguageSettings::kLanguageCount; ++code) {
        if (locale.language == kLanguages[code].shortCode) return code;
    }
    return -1;
}

// The user's languages in the order of preference: the LANGUAGE list, then
// the locale of the messages.
std::vector<std::string> userLanguages() {
    std::vector<std::string> languages;
    std::string_view list = environment("LANGUAGE");
    while (!list.empty()) {
        const size_t colon = list.find(':');
        if (colon != 0) languages.emplace_back(list.substr(0, colon));
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    if (std::string_view messages = firstSet({"LC_ALL", "LC_MESSAGES", "LANG"}); !messages.empty())
        languages.emplace_back(messages);
    return languages;
}

bool japaneseTextEncoding() { return LocaleName(firstSet({"LC_ALL", "LC_CTYPE", "LANG"})).language == "ja"; }

// The English names of the "<name>.lang" folders in the resource folder.
std::vector<std::string> shippedLocalizations() {
    std::vector<std::string> names;
    const std::string folder = IApplicationServices::get().resourceFolder();
    if (folder.empty()) return names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == ".lang" && entry.is_directory(error)) names.push_back(path.stem().string());
    }
    return names;
}

}  // namespace

LanguageSettings& LanguageSettings::instance() {
    static LanguageSettings settings;
    return settings;
}

void LanguageSettings::determine() {
    const std::vector<std::string> preferred = preferredLocalizations(shippedLocalizations(), userLanguages());
    workedOutLanguage.store(languageFromLocalizations(japaneseTextEncoding(), preferred));
}

int32 LanguageSettings::systemLanguage() {
    std::call_once(determination, [this] { determine(); });
    return workedOutLanguage.load();
}

int32 LanguageSettings::language() {
    return overrideSet.load() ? overrideLanguage.load() : systemLanguage();
}

void LanguageSettings::setLanguage(int32 code) {
    overrideLanguage.store(code);
    overrideSet.store(true);
}

const char* LanguageSettings::shortCode(int32 code) { return inTable(code) ? kLanguages[code].shortCode : nullptr; }

const char* LanguageSettings::languageName(int32 code) { return inTable(code) ? kLanguages[code].name : nullptr; }

int32 LanguageSettings::codeFromShortCode(const char* text) {
    if (!text) return kEnglish;
    for (int32 code = 0; code < kLanguageCount; ++code) {
        if (std::strcmp(text, kLanguages[code].shortCode) == 0) return code;
    }
    return kEnglish;
}

bool LanguageSettings::isDoubleByte(int32 code) { return code == kJapanese || code == kChinese || code == kKorean; }

bool LanguageSettings::isLeadByte(int32 code, uint8 byte) {
    switch (code) {
    case kJapanese: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case kChinese: return byte >= 0x81 && byte <= 0xFC;
    case kKorean: return byte >= 0x81 && byte <= 0xBF;
    default: return false;
    }
}

int32 LanguageSettings::measurementSystem() {
    // The user's locale from the environment, without touching the process's.
    locale_t locale = newlocale(LC_MEASUREMENT_MASK, "", locale_t(0));
    if (!locale) return -1;
    const char* value = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, locale);
    const int32 system = !value ? -1 : value[0] == 1 ? 1 : value[0] == 2 ? 0 : -1;
    freelocale(locale);
    return system;
}

int32 LanguageSettings::languageFromLocalizations(bool japaneseEncoding, const std::vector<std::string>& preferred) {
    if (japaneseEncoding) return kJapanese;
    int32 language = kEnglish;
    for (const std::string& localization : preferred) {
        for (int32 code = 0; code < kLanguageCount; ++code) {
            if (strcasecmp(localization.c_str(), kLanguages[code].name) == 0) {
                language = code;
                break;
            }
        }
    }
    return language;
}

std::vector<std::string> LanguageSettings::preferredLocalizations(const std::vector<std::string>& offered,
                                                                  const std::vector<std::string>& userLanguages) {
    for (const std::string& user : userLanguages) {
        const int32 code = codeForLocale(user);
        if (code < 0) continue;
        for (const std::string& localization : offered) {
            if (strcasecmp(localization.c_str(), kLanguages[code].name) == 0) return {localization};
        }
    }
    return {};
}
