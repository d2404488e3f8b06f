// The language table, the double-byte rules, the override, and working out
// the system language from the shipped localisations and the locale.
#include "services/languagesettings.h"

#include "files/tests/tempfolder.h"
#include "services/tests/fakeapplicationservices.h"

#include <gtest/gtest.h>

#include <stdlib.h>

namespace {

TEST(LanguageTable, ShortCodesAndNames) {
    struct Case {
        int32 code;
        const char* shortCode;
        const char* name;
    };
    for (const Case& c : {Case{0, "us", "English"}, Case{1, "de", "German"}, Case{3, "jp", "Japanese"},
                          Case{9, "zh", "Chinese"}, Case{17, "ko", "Korean"}, Case{39, "fa", "Farsi"},
                          Case{49, "bp", "Brazilian Portuguese"}}) {
        EXPECT_STREQ(LanguageSettings::shortCode(c.code), c.shortCode);
        EXPECT_STREQ(LanguageSettings::languageName(c.code), c.name);
        EXPECT_EQ(LanguageSettings::codeFromShortCode(c.shortCode), c.code);
    }
    EXPECT_EQ(LanguageSettings::shortCode(-1), nullptr);
    EXPECT_EQ(LanguageSettings::shortCode(50), nullptr);
}

TEST(LanguageTable, UnknownShortCodesAreEnglish) {
    for (const char* text : {"ja", "JP", "", "jpn", "en"}) EXPECT_EQ(LanguageSettings::codeFromShortCode(text), 0) << text;
    EXPECT_EQ(LanguageSettings::codeFromShortCode(nullptr), 0);
}

TEST(LanguageTable, LeadBytes) {
    struct Case {
        int32 language;
        uint8 byte;
        bool lead;
    };
    for (const Case& c : {Case{3, 0x80, false}, Case{3, 0x81, true}, Case{3, 0x9F, true}, Case{3, 0xA0, false},
                          Case{3, 0xDF, false}, Case{3, 0xE0, true}, Case{3, 0xFC, true}, Case{3, 0xFD, false},
                          Case{9, 0x81, true}, Case{9, 0xFC, true}, Case{9, 0xFD, false}, Case{17, 0xBF, true},
                          Case{17, 0xC0, false}, Case{0, 0x81, false}, Case{18, 0x81, false}}) {
        EXPECT_EQ(LanguageSettings::isLeadByte(c.language, c.byte), c.lead)
            << "language " << c.language << " byte " << int(c.byte);
    }
    for (int32 code = 0; code < LanguageSettings::kLanguageCount; ++code)
        EXPECT_EQ(LanguageSettings::isDoubleByte(code), code == 3 || code == 9 || code == 17) << code;
}

TEST(SystemLanguage, PreferredLocalizationsDecide) {
    using List = std::vector<std::string>;
    struct Case {
        bool japaneseEncoding;
        List preferred;
        int32 language;
    };
    for (const Case& c : {Case{true, {"English"}, 3}, Case{false, {"French", "Klingon"}, 2},
                          Case{false, {"French", "German"}, 1}, Case{false, {"english"}, 0},
                          Case{false, {"GERMAN"}, 1}, Case{false, {"Klingon"}, 0}, Case{false, {}, 0},
                          Case{false, {"Brazilian Portuguese"}, 49}}) {
        EXPECT_EQ(LanguageSettings::languageFromLocalizations(c.japaneseEncoding, c.preferred), c.language);
    }
}

TEST(SystemLanguage, UserLanguagesPickAnOfferedLocalization) {
    using List = std::vector<std::string>;
    const List offered{"English", "German", "Japanese", "Brazilian Portuguese", "Norwegian"};
    struct Case {
        List user;
        List preferred;
    };
    for (const Case& c : {Case{{"de_DE.UTF-8"}, {"German"}}, Case{{"fr_FR", "de"}, {"German"}},
                          Case{{"ja_JP.eucJP"}, {"Japanese"}}, Case{{"pt_BR.UTF-8@x"}, {"Brazilian Portuguese"}},
                          Case{{"pt_PT"}, {}}, Case{{"nb_NO"}, {"Norwegian"}}, Case{{"en_GB", "de"}, {"English"}},
                          Case{{"C", "POSIX"}, {}}, Case{{}, {}}}) {
        EXPECT_EQ(LanguageSettings::preferredLocalizations(offered, c.user), c.preferred);
    }
}

// The system language is worked out once per process; each case runs in a
// process of its own.
class SystemLanguageProcess : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Exits with the system language worked out in the given environment.
    [[noreturn]] void workOut(const char* language, const char* locale) {
        FakeApplicationServices services(temp.path(), temp.path());
        setenv("LANGUAGE", language, 1);
        setenv("LC_ALL", locale, 1);
        exit(LanguageSettings::instance().systemLanguage());
    }

    TempFolder temp;
};

TEST_F(SystemLanguageProcess, ShippedLocalizationFoldersAreOffered) {
    temp.makeFolder("German.lang");
    temp.makeFolder("French.lang");
    temp.makeFile("Italian.lang");  // a file, not a localisation
    EXPECT_EXIT(workOut("it:de", "C"), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(workOut("fr", "C"), ::testing::ExitedWithCode(2), "");
    EXPECT_EXIT(workOut("it", "C"), ::testing::ExitedWithCode(0), "");
}

TEST_F(SystemLanguageProcess, JapaneseLocaleWinsOverLocalizations) {
    temp.makeFolder("English.lang");
    EXPECT_EXIT(workOut("en", "ja_JP.UTF-8"), ::testing::ExitedWithCode(3), "");
}

TEST(LanguageOverride, ChangesTheLanguageButNotTheSystemLanguage) {
    LanguageSettings& settings = LanguageSettings::instance();
    const int32 workedOut = settings.systemLanguage();
    settings.setLanguage(1);
    EXPECT_EQ(settings.language(), 1);
    EXPECT_EQ(settings.systemLanguage(), workedOut);
    settings.setLanguage(LanguageSettings::kEnglish);
    EXPECT_EQ(settings.language(), LanguageSettings::kEnglish);
}

TEST(MeasurementSystem, FollowsTheUsersLocale) {
    const char* old = getenv("LC_ALL");
    const std::string saved = old ? old : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(LanguageSettings::measurementSystem(), 1);
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    EXPECT_EQ(LanguageSettings::measurementSystem(), -1);
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
