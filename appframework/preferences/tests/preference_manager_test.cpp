#include "base/cmowned.h"
#include "base/fattributes.h"
#include "base/fmessage.h"
#include "commands/gaction.h"
#include "commands/gcommandmanager.h"
#include "preferencetestkit.h"
#include "preferences/gpreferencemanager.h"
#include "trees/gtree.h"
#include "trees/gtreeentry.h"
#include "values/ustringlistvalue.h"

using namespace preftest;

namespace {

std::vector<std::string> popups;
int32 editorFocus = -2;

class PreferenceManagerTest : public PreferenceTest {
protected:
    void SetUp() override {
        PreferenceTest::SetUp();
        popups.clear();
        editorFocus = -2;
        GPreferenceManager::setMessageHook([](const char* text, int32 milliseconds) {
            EXPECT_EQ(milliseconds, 2200);
            popups.push_back(text);
        });
        GPreferenceManager::setEditorHook([](GTree*, int32 focus) { editorFocus = focus; });
    }
    void TearDown() override {
        GPreferenceManager::setMessageHook(nullptr);
        GPreferenceManager::setEditorHook(nullptr);
        PreferenceTest::TearDown();
    }

    int32 fire(const char* name, const char* title, const char* id = GAction::kInterpret) {
        GAction action(GPreferenceManager::kCommandCategory, name);
        action.setTitle(title);
        FMessage message(id);
        message.putObject("Action", &action, FMessage::kReferTo);
        return manager->receiveMessage(&message);
    }

    CmOwned<GPreferenceManager> manager{new GPreferenceManager};
};

int32 countChildren(const GTreeEntry* entry) { return entry ? entry->countChildren(false) : -1; }

TEST_F(PreferenceManagerTest, FoldersMatchExactlyAndAreMadeOnce) {
    const char* midi[] = {"Midi", nullptr};
    const char* upper[] = {"MIDI", nullptr};
    ASSERT_TRUE(manager->addPreference(new GPreferenceValue(GPreferenceValue::kToggle, "A", nullptr), midi, nullptr));
    ASSERT_TRUE(manager->addPreference(new GPreferenceValue(GPreferenceValue::kToggle, "B", nullptr), midi, "x"));
    ASSERT_TRUE(manager->addPreference(new GPreferenceValue(GPreferenceValue::kToggle, "C", nullptr), upper, nullptr));

    EXPECT_EQ(countChildren(manager->getTree()->getRoot()), 2);
    EXPECT_EQ(countChildren(manager->findFolder(midi, false)), 2);
    EXPECT_EQ(countChildren(manager->findFolder(upper, false)), 1);
    const char* missing[] = {"midi", nullptr};
    EXPECT_EQ(manager->findFolder(missing, false), nullptr);

    const char* itemPath[] = {"Midi", "B", nullptr};
    auto* found = dynamic_cast<GPreference*>(manager->findPreference(itemPath));
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->getSortKey().text(), "x");
    EXPECT_FALSE(manager->getTree()->findEntry(found)->hasFlag(GTreeEntry::kFolder));
}

TEST_F(PreferenceManagerTest, DefaultsHooksLoadAndStoreEveryPreference) {
    const char* general[] = {"General", nullptr};
    auto* number = new GPreferenceValue(GPreferenceValue::kNumber, "N", nullptr);
    number->setDefaultsKey(kGroup, "N");
    manager->addPreference(number, general, nullptr);
    group().setInt("N", 17);
    manager->loadAllFromDefaults();
    EXPECT_EQ(number->getValue()->getIntValue(), 17);
    number->getValue()->setIntValue(23);
    manager->storeAllToDefaults();
    EXPECT_EQ(group().intValue("N"), 23);
}

TEST_F(PreferenceManagerTest, PreferenceCommandsStepAndTellTheUser) {
    manager->setCommandsEnabled(true);
    const char* general[] = {"General", nullptr};
    auto* toggle = new GPreferenceValue(GPreferenceValue::kToggle, "Show Tips", nullptr);
    const char* modes[] = {"Circular", "Linear", "Relative", nullptr};
    auto* choice = new GPreferenceValue(GPreferenceValue::kChoice, "Mode", new UStringListValue(modes));
    manager->addPreference(toggle, general, nullptr);
    manager->addPreference(choice, general, nullptr);
    EXPECT_STREQ(toggle->getCommandName().text(), "General - Show Tips");
    EXPECT_NE(GCommandManager::instance().findCommand("Preferences", "General - Show Tips"), nullptr);

    toggle->getValue()->setIntValue(0);
    choice->getValue()->setIntValue(2);
    struct Case {
        const char* name;
        const char* title;
        int32 answer;
        const char* popup;
    };
    const Case cases[] = {
        {"General - Show Tips", "Tips", 1, "Activated: Tips"},
        {"General - Show Tips", "Tips", 1, "Deactivated: Tips"},
        {"General - Mode", "Mode %n", 1, "Mode %n: Circular"},
        {"General - Unknown", "Other", 0, "Changed: Other"},
    };
    for (const Case& c : cases) {
        popups.clear();
        EXPECT_EQ(fire(c.name, c.title), c.answer) << c.name;
        ASSERT_EQ(popups.size(), 1u) << c.name;
        EXPECT_EQ(popups[0], c.popup);
    }
    EXPECT_EQ(choice->getValue()->getIntValue(), 0);
    EXPECT_EQ(fire("anything", "", GAction::kCanInterpret), 1);

    popups.clear();
    toggle->createView(URect(0, 0, 10, 10));
    EXPECT_EQ(fire("General - Show Tips", "Tips"), 1);
    EXPECT_TRUE(popups.empty());
}

TEST_F(PreferenceManagerTest, ActionsOfOtherCategoriesAreNotTaken) {
    GAction action("File", "Save");
    FMessage message(GAction::kCanInterpret);
    message.putObject("Action", &action, FMessage::kReferTo);
    EXPECT_EQ(manager->receiveMessage(&message), 0);
}

TEST_F(PreferenceManagerTest, PresetsStoreUnderGroupAndKeyAndMarkedOnlyStoresMarkedPages) {
    const char* general[] = {"General", nullptr};
    auto* number = new GPreferenceValue(GPreferenceValue::kNumber, "N", nullptr);
    number->setDefaultsKey(kGroup, "Count");
    number->getValue()->setIntValue(6);
    manager->addPreference(number, general, nullptr);

    CmOwned<FAttributes> all(new FAttributes);
    manager->storeAttributes(all.get());
    FAttributes* stored = all->findAttributes("PreferenceTestCount");
    ASSERT_NE(stored, nullptr);
    int32 value = 0;
    ASSERT_TRUE(stored->getInt32("Value", value));
    EXPECT_EQ(value, 6);

    manager->setStoreMarkedOnly(true);
    CmOwned<FAttributes> none(new FAttributes);
    manager->storeAttributes(none.get());
    EXPECT_FALSE(none->contains("PreferenceTestCount"));
    number->getValue()->setIntValue(9);
    manager->restoreAttributes(none.get());
    EXPECT_EQ(number->getValue()->getIntValue(), 9);
    EXPECT_FALSE(number->isShown());

    manager->findFolder(general, false)->setFlag(GTreeEntry::kMarked, true);
    CmOwned<FAttributes> marked(new FAttributes);
    manager->storeAttributes(marked.get());
    EXPECT_TRUE(marked->contains("PreferenceTestCount"));

    manager->restoreAttributes(all.get());
    EXPECT_EQ(number->getValue()->getIntValue(), 6);
    EXPECT_TRUE(number->isShown());
}

TEST_F(PreferenceManagerTest, TheEditorOpensAtTheNamedPage) {
    const char* audio[] = {"Audio", nullptr};
    const char* devices[] = {"Audio", "Devices", nullptr};
    const char* editing[] = {"Editing", nullptr};
    manager->addPreference(new GPreferenceValue(GPreferenceValue::kToggle, "A", nullptr), audio, nullptr);
    manager->addPreference(new GPreferenceValue(GPreferenceValue::kToggle, "B", nullptr), devices, nullptr);
    manager->addPreference(new GPreference("Whole Page"), editing, nullptr);

    struct Case {
        const char* page;
        int32 focus;
    };
    const Case cases[] = {{"Audio", 0},       {"Audio-Devices", 1}, {"Editing", 2}, {"Editing-Whole Page", 3},
                          {"Preferences", -1}, {"Devices", -1},      {"", -1},      {nullptr, -1}};
    for (const Case& c : cases) {
        manager->openEditor(c.page);
        EXPECT_EQ(editorFocus, c.focus) << (c.page ? c.page : "null");
    }
}

}  // namespace
