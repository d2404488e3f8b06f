// The language preference: the entries it offers, and what showing and
// changing it does.
#include "services/utranslator.h"

#include "services/ipreferencemanager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class RecordingPreferences : public IPreferenceManager {
public:
    RecordingPreferences() : previous(IPreferenceManager::set(this)) {}
    ~RecordingPreferences() override { IPreferenceManager::set(previous); }

    bool addPreference(const FListPreference& preference, const char* folder) override {
        added.push_back(preference);
        folders.emplace_back(folder);
        return true;
    }

    std::vector<FListPreference> added;
    std::vector<std::string> folders;

private:
    IPreferenceManager* previous;
};

TEST(LanguagePreference, NeedsThePreferences) {
    EXPECT_TRUE(UTranslator::createLanguagePreference());
    RecordingPreferences preferences;
    UTranslator::setTranslationSuppressed(true);
    EXPECT_TRUE(UTranslator::createLanguagePreference());
    UTranslator::setTranslationSuppressed(false);
    EXPECT_TRUE(preferences.added.empty());
}

// The preference belongs to the process's translator, so this one test fills
// its language list.
TEST(LanguagePreference, OffersTheListedLanguages) {
    RecordingPreferences preferences;
    ASSERT_EQ(UTranslator::instance().getLanguageCount(), 0);
    EXPECT_TRUE(UTranslator::createLanguagePreference());
    const char* languages = "<LanguageTable><language key=\"de\">Deutsch</language>"
                            "<language key=\"fr\">Fran\xE7" "ais</language></LanguageTable>";
    ASSERT_TRUE(UTranslator::instance().parseBuffer(languages, int32(std::strlen(languages)), true));
    EXPECT_TRUE(UTranslator::createLanguagePreference());

    ASSERT_EQ(preferences.added.size(), 2u);
    EXPECT_EQ(preferences.added[0].entries, std::vector<std::string>{"American English (built-in)"});
    const FListPreference& preference = preferences.added[1];
    EXPECT_EQ(preference.name, "Language");
    EXPECT_EQ(preference.description, "a language");
    EXPECT_EQ(preference.entries, (std::vector<std::string>{"Deutsch", "Fran\x8D" "ais"}));
    EXPECT_EQ(preference.tag, UTranslator::kLanguagePreferenceTag);
    EXPECT_EQ(preferences.folders[1], "General");

    // Shown: the index of the current language (none is current: 0).
    int32 value = 5;
    EXPECT_EQ(preference.changeFunction(preference.tag, value, false), preference.tag);
    EXPECT_EQ(value, 0);
    // Another tag is left alone.
    EXPECT_EQ(preference.changeFunction(7, value, true), 7);
}

}  // namespace
