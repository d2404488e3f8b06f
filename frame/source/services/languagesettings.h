// The language of the user interface, as a code of the program's table of 50
// languages (0 English, 1 German, 2 French, 3 Japanese, ...). The system
// language is worked out once, from the localisations the program ships
// (the "<English name>.lang" folders of its resource folder) and the user's
// locale; the translator may override it when the user picked a translation.
// Three languages write with double-byte characters; MultiByteText walks
// their texts character by character.
#pragma once

#include "base/ftypes.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class LanguageSettings {
public:
    static constexpr int32 kEnglish = 0;
    static constexpr int32 kJapanese = 3;
    static constexpr int32 kChinese = 9;
    static constexpr int32 kKorean = 17;
    static constexpr int32 kBrazilianPortuguese = 49;
    static constexpr int32 kLanguageCount = 50;

    // [any-thread] The one record of the process, made on first use.
    static LanguageSettings& instance();

    // [any-thread] The language worked out from the program's localisations
    // and the user's locale, once; the override does not change it.
    int32 systemLanguage();
    // [any-thread] The override when one was set, else the system language.
    int32 language();
    // [main-thread] Overrides the language from now on; there is no way back
    // to having no override.
    void setLanguage(int32 code);

    // [any-thread] The two-letter short code ("us", "de", ..., "bp"); null
    // for a code outside the table.
    static const char* shortCode(int32 code);
    // [any-thread] The English name ("German", "Brazilian Portuguese"); null
    // for a code outside the table.
    static const char* languageName(int32 code);
    // [any-thread] The code whose short code equals text exactly; 0 (English)
    // when none does.
    static int32 codeFromShortCode(const char* text);
    // [any-thread] Japanese, Chinese and Korean.
    static bool isDoubleByte(int32 code);
    // [any-thread] Whether byte begins a two-byte character in that language.
    static bool isLeadByte(int32 code, uint8 byte);
    // [any-thread] The user's measurement system: 0 U.S., 1 metric, -1 when
    // the locale cannot be had or names neither.
    static int32 measurementSystem();

    // [any-thread] The rule the system language follows: Japanese under a
    // Japanese text encoding; otherwise the last of the preferred
    // localisations that names a language of the table (case ignored); 0
    // when none does.
    static int32 languageFromLocalizations(bool japaneseEncoding, const std::vector<std::string>& preferred);
    // [any-thread] The localisations offered (English names) that best match
    // the user's languages: the first offered one that a user language names,
    // by the order of the user's languages ("de_DE.UTF-8", "pt_BR", "ja").
    // Empty when none matches.
    static std::vector<std::string> preferredLocalizations(const std::vector<std::string>& offered,
                                                           const std::vector<std::string>& userLanguages);

private:
    LanguageSettings() = default;

    void determine();

    std::once_flag determination;
    std::atomic<int32> workedOutLanguage{kEnglish};
    std::atomic<int32> overrideLanguage{kEnglish};
    std::atomic<bool> overrideSet{false};
};
