// The language of the user interface, as a code of the program's language
// table (0 English, 1 German, 2 French, 3 Japanese, ...). Working the language
// out from the installed localisations comes with the translator; until then
// the language is English unless something overrides it.
#pragma once

#include "base/ftypes.h"

#include <atomic>

class LanguageSettings {
public:
    static constexpr int32 kEnglish = 0;
    static constexpr int32 kJapanese = 3;

    // [any-thread] The one record of the process, made on first use.
    static LanguageSettings& instance();

    // [any-thread] The language set last; English until one is set.
    int32 language() const;
    // [any-thread] Overrides the language from now on.
    void setLanguage(int32 code);

private:
    LanguageSettings() = default;

    std::atomic<int32> overrideLanguage{kEnglish};
};
