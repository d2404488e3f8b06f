// What translation texts put into the dictionary for the chosen language:
// translations, the "=" rule, the first translation winning, built-in
// corrections, languages, escapes and the code-page conversion.
#include "services/utranslator.h"

#include "services/tests/settingshome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A translator whose "lang.cfg" chose the given language.
class Dictionary : public ::testing::Test {
protected:
    void choose(const char* code) {
        home.write("lang.cfg", code);
        translator.readLanguageChoice();
        ASSERT_STREQ(translator.getLanguageCode(), code);
    }
    bool parse(const std::string& text, bool readLanguages = true) {
        return translator.parseBuffer(text.data(), int32(text.size()), readLanguages);
    }
    static std::string strings(const std::string& body) { return "<StringTable>" + body + "</StringTable>"; }
    static std::string entry(const std::string& key, const std::string& translations) {
        return "<String Key=\"" + key + "\">" + translations + "</String>";
    }

    SettingsHome home;
    UTranslator translator;
};

TEST_F(Dictionary, TranslatesIntoTheChosenLanguage) {
    choose("de");
    ASSERT_TRUE(parse(strings(entry("Cancel", "<fr>Annuler</fr><de>Abbrechen</de>") +
                              entry("Same", "<de>=</de>") + entry("Sign", "<de>=x</de>") +
                              entry("Blank", "<de> Leer </de>"))));
    struct Case {
        const char* key;
        const char* translation;
    };
    for (const Case& c : {Case{"Cancel", "Abbrechen"}, Case{"Same", "Same"}, Case{"Sign", "=x"},
                          Case{"Blank", " Leer "}, Case{"Save", "Save"}}) {
        EXPECT_STREQ(translator.translate(c.key), c.translation) << c.key;
    }
    EXPECT_TRUE(translator.hasTranslations());
    EXPECT_STREQ(translator.untranslate("Abbrechen"), "Cancel");
    EXPECT_EQ(translator.untranslate("Annuler"), nullptr);
    EXPECT_EQ(translator.translate(nullptr), nullptr);
    EXPECT_EQ(translator.untranslate(nullptr), nullptr);
}

TEST_F(Dictionary, FirstTranslationWins) {
    choose("de");
    ASSERT_TRUE(parse(strings(entry("Open", "<de>\xD6" "ffnen</de>") + entry("Open", "<de>Aufmachen</de>"))));
    ASSERT_TRUE(parse(strings(entry("Open", "<de>Spaeter</de>"))));
    EXPECT_STREQ(translator.translate("Open"), "\x85" "ffnen");
}

TEST_F(Dictionary, EmptyTranslationElementsAddNothing) {
    choose("de");
    ASSERT_TRUE(parse(strings(entry("Quit", "<de/>") + entry("Quit", "<de>Beenden</de>"))));
    EXPECT_STREQ(translator.translate("Quit"), "Beenden");
}

TEST_F(Dictionary, KeysDifferingAfterTheHashedBytesStayApart) {
    choose("de");
    const std::string prefix(UTranslator::kHashedBytes, 'k');
    ASSERT_TRUE(parse(strings(entry(prefix + "1", "<de>eins</de>") + entry(prefix + "2", "<de>zwei</de>"))));
    EXPECT_STREQ(translator.translate((prefix + "1").c_str()), "eins");
    EXPECT_STREQ(translator.translate((prefix + "2").c_str()), "zwei");
}

TEST_F(Dictionary, TextsAreConvertedAndUnescaped) {
    choose("de");
    ASSERT_TRUE(parse(strings(entry("umlaut", "<de>\xE4</de>") + entry("euro", "<de>\x80\x8A\xA4</de>") +
                              entry("tab", "<de>a\\tb</de>") + entry("line", "<de>a\\nb</de>") +
                              entry("kept", "<de>\\\"\\<\\\\\\x</de>") + entry("quote \\\" key", "<de>q</de>"))));
    struct Case {
        const char* key;
        const char* translation;
    };
    for (const Case& c : {Case{"umlaut", "\x8A"}, Case{"euro", " S\xDB"}, Case{"tab", "a\tb"},
                          Case{"line", "a\nb"}, Case{"kept", "\"<\\\\x"}, Case{"quote \" key", "q"}}) {
        EXPECT_STREQ(translator.translate(c.key), c.translation) << c.key;
    }
}

TEST_F(Dictionary, JapaneseTextsAreTakenAsTheyStand) {
    choose("jp");
    ASSERT_TRUE(parse(strings(entry("File", "<jp>\x83\x74\x83\x40\x83\x43\x83\x8B\\t</jp>"))));
    EXPECT_STREQ(translator.translate("File"), "\x83\x74\x83\x40\x83\x43\x83\x8B\\t");
}

TEST_F(Dictionary, LanguagesAreListedOnceByTheirFirstTwoLetters) {
    ASSERT_TRUE(parse("<LanguageTable><language key=\"de\"> Deutsch </language>"
                      "<language key=\"deu\">Deutsch 2</language><language key=\"jp\">\x93\xFA</language>"
                      "<language key=\"fr\">Fran\xE7" "ais</language></LanguageTable>"));
    ASSERT_EQ(translator.getLanguageCount(), 3);
    EXPECT_STREQ(translator.getLanguageCodeAt(0), "de");
    EXPECT_STREQ(translator.getLanguageName(0), " Deutsch ");
    EXPECT_STREQ(translator.getLanguageName(1), "\x93\xFA");
    EXPECT_STREQ(translator.getLanguageName(2), "Fran\x8D" "ais");
    EXPECT_EQ(translator.getLanguageCodeAt(3), nullptr);
    EXPECT_EQ(translator.getLanguageName(-1), nullptr);
}

TEST_F(Dictionary, LanguagesAreTakenOnlyWhenAsked) {
    ASSERT_TRUE(parse("<LanguageTable><language key=\"de\">Deutsch</language></LanguageTable>", false));
    EXPECT_EQ(translator.getLanguageCount(), 0);
}

TEST_F(Dictionary, FailedParseKeepsWhatCameBefore) {
    EXPECT_FALSE(parse("<LanguageTable><language key=\"de\">Deutsch</language>"
                       "<language key=\"fr\" x=\"y\">Fran</language><language key=\"it\">I</language>"
                       "</LanguageTable>"));
    ASSERT_EQ(translator.getLanguageCount(), 1);
    EXPECT_STREQ(translator.getLanguageCodeAt(0), "de");
}

TEST_F(Dictionary, BuiltInCorrectionsApplyWhenTheKeyHasNoTranslation) {
    choose("de");
    ASSERT_TRUE(parse(strings(entry("Colour", "<us>Color</us><us>Hue</us>") + entry("Same", "<us>Same</us>") +
                              entry("Both", "<us>Both!</us><de>Beide</de>"))));
    EXPECT_STREQ(translator.translate("Colour"), "Color");
    EXPECT_STREQ(translator.translate("Same"), "Same");
    EXPECT_STREQ(translator.translate("Both"), "Beide");
}

}  // namespace
