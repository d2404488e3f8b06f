#include "services/languagesettings.h"

LanguageSettings& LanguageSettings::instance() {
    static LanguageSettings settings;
    return settings;
}

int32 LanguageSettings::language() const {
    return overrideLanguage.load();
}

void LanguageSettings::setLanguage(int32 code) {
    overrideLanguage.store(code);
}
