// The start-up load and the language choice: "lang.cfg", "translation.xml"
// from the application folder or the resources, falling back to the built-in
// language, telling the view builder, and choosing another language.
#include "services/utranslator.h"

#include "services/iuiwizard.h"
#include "services/languagesettings.h"
#include "services/tests/fakeapplicationservices.h"
#include "platform/testkit/scriptedalert.h"
#include "services/tests/settingshome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kTranslation =
    "<?xml version=\"1.0\"?>\r\n"
    "<LanguageTable>\r\n"
    "   <language key=\"de\">Deutsch</language>\r\n"
    "   <language key=\"jp\">Nihongo</language>\r\n"
    "</LanguageTable>\r\n"
    "<StringTable>\r\n"
    "   <String Key=\"Cancel\"><de>Abbrechen</de><us>Cancel </us></String>\r\n"
    "   <String Key=\"Open\"><jp>Hiraku</jp></String>\r\n"
    "</StringTable>\r\n";

class RecordingWizard : public IUIWizard {
public:
    RecordingWizard() : previous(IUIWizard::setMain(this)) {}
    ~RecordingWizard() override { IUIWizard::setMain(previous); }
    void addCondition(const char* name) override { conditions.emplace_back(name); }

    std::vector<std::string> conditions;

private:
    IUIWizard* previous;
};

class TranslatorLanguage : public ::testing::Test {
protected:
    void TearDown() override { LanguageSettings::instance().setLanguage(LanguageSettings::kEnglish); }

    std::set<std::string> settingsFiles() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home.folder()))
            names.insert(entry.path().filename().string());
        return names;
    }
    void loadWithChoice(const char* code) {
        home.write("lang.cfg", code);
        translator.load();
    }

    SettingsHome home;
    std::string application = home.temp.makeFolder("application");
    std::string resources = home.temp.makeFolder("resources");
    FakeApplicationServices services{application, resources};
    UTranslator translator;
};

TEST_F(TranslatorLanguage, LoadsTheChosenLanguage) {
    home.temp.makeFile("application/translation.xml", kTranslation);
    loadWithChoice("de");
    EXPECT_STREQ(translator.getLanguageCode(), "de");
    EXPECT_STREQ(translator.translate("Cancel"), "Abbrechen");
    EXPECT_STREQ(translator.translate("Save"), "Save");
    EXPECT_STREQ(translator.untranslate("Abbrechen"), "Cancel");
    EXPECT_EQ(translator.getLanguageCount(), 2);
    EXPECT_EQ(translator.getCurrentLanguageIndex(), 0);
    EXPECT_EQ(LanguageSettings::instance().language(), 1);
}

TEST_F(TranslatorLanguage, UnlistedChoiceFallsBackToTheBuiltInLanguage) {
    home.temp.makeFile("application/translation.xml", kTranslation);
    loadWithChoice("fr");
    EXPECT_STREQ(translator.getLanguageCode(), "us");
    EXPECT_FALSE(translator.hasTranslations());
    EXPECT_STREQ(translator.translate("Cancel"), "Cancel ");
    EXPECT_STREQ(translator.untranslate("Cancel "), "Cancel");
    EXPECT_EQ(translator.untranslate("Abbrechen"), nullptr);
    EXPECT_EQ(LanguageSettings::instance().language(), LanguageSettings::kEnglish);
}

TEST_F(TranslatorLanguage, ResourcesServeWhenTheApplicationFolderHasNoFile) {
    home.temp.makeFile("resources/translation.xml", kTranslation);
    loadWithChoice("de");
    EXPECT_STREQ(translator.translate("Cancel"), "Abbrechen");
}

TEST_F(TranslatorLanguage, ABrokenApplicationFileKeepsItsPartAndAddsTheResources) {
    home.temp.makeFile("application/translation.xml",
                       "<LanguageTable><language key=\"de\">Deutsch</language></LanguageTable><Broken>");
    home.temp.makeFile("resources/translation.xml",
                       "<StringTable><String Key=\"Cancel\"><de>Abbrechen</de></String></StringTable>");
    loadWithChoice("de");
    EXPECT_STREQ(translator.getLanguageCode(), "de");
    EXPECT_STREQ(translator.translate("Cancel"), "Abbrechen");
}

TEST_F(TranslatorLanguage, DoubleByteLanguagesTellTheViewBuilder) {
    home.temp.makeFile("application/translation.xml", kTranslation);
    RecordingWizard wizard;
    loadWithChoice("jp");
    EXPECT_STREQ(translator.translate("Open"), "Hiraku");
    EXPECT_EQ(wizard.conditions, std::vector<std::string>{"Language:Asia"});
    EXPECT_EQ(LanguageSettings::instance().language(), LanguageSettings::kJapanese);
}

TEST_F(TranslatorLanguage, SingleByteLanguagesDoNot) {
    home.temp.makeFile("application/translation.xml", kTranslation);
    RecordingWizard wizard;
    loadWithChoice("de");
    EXPECT_TRUE(wizard.conditions.empty());
}

TEST_F(TranslatorLanguage, UnusableChoicesGiveTheSystemLanguage) {
    const char* system = LanguageSettings::shortCode(LanguageSettings::instance().systemLanguage());
    for (const std::string& content : {std::string(), std::string("d"), std::string("d\0", 2), std::string("\0e", 2)}) {
        home.write("lang.cfg", content);
        translator.readLanguageChoice();
        EXPECT_STREQ(translator.getLanguageCode(), system) << content.size();
    }
    std::filesystem::remove(home.file("lang.cfg"));
    translator.readLanguageChoice();
    EXPECT_STREQ(translator.getLanguageCode(), system);
    home.write("lang.cfg", "frx");
    translator.readLanguageChoice();
    EXPECT_STREQ(translator.getLanguageCode(), "fr");
}

TEST_F(TranslatorLanguage, ChoosingTheCurrentLanguageWritesNothing) {
    home.temp.makeFile("application/translation.xml", kTranslation);
    loadWithChoice("de");
    ScriptedAlert alert(1);
    translator.chooseLanguage(0);
    translator.chooseLanguage(2);
    translator.chooseLanguage(-1);
    EXPECT_TRUE(alert.asked.empty());
    EXPECT_EQ(settingsFiles(), std::set<std::string>{"lang.cfg"});
    EXPECT_EQ(TempFolder::contents(home.file("lang.cfg")), "de");
}

TEST_F(TranslatorLanguage, ChoosingAnotherLanguageTakesEffectAtTheNextStart) {
    home.temp.makeFile("application/translation.xml", kTranslation);
    loadWithChoice("de");
    ScriptedAlert alert(1);
    translator.chooseLanguage(1);
    EXPECT_EQ(TempFolder::contents(home.file("lang.cfg")), "jp");
    EXPECT_EQ(settingsFiles(), std::set<std::string>{"lang.cfg"});
    ASSERT_EQ(alert.asked.size(), 1u);
    EXPECT_EQ(alert.asked[0].message, "You must restart the application for the language switch to take effect.");
    EXPECT_EQ(alert.asked[0].kind, ScriptedAlert::Kind::information);
    EXPECT_TRUE(alert.asked[0].buttons.empty());
    EXPECT_STREQ(translator.translate("Cancel"), "Abbrechen");
    EXPECT_STREQ(translator.getLanguageCode(), "de");
}

TEST_F(TranslatorLanguage, SuppressedTranslationLoadsNothing) {
    home.temp.makeFile("application/translation.xml", kTranslation);
    UTranslator::setTranslationSuppressed(true);
    loadWithChoice("de");
    UTranslator::setTranslationSuppressed(false);
    EXPECT_EQ(translator.getLanguageCount(), 0);
    EXPECT_STREQ(translator.translate("Cancel"), "Cancel");
}

}  // namespace
