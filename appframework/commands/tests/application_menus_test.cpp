// The application's menus: standard items bound to their commands, the items
// below Revert, the Undo and Redo titles, shortcuts that follow the key
// table, and the menus listing the macros.
#include "actiontestkit.h"
#include "commands/gactionprocessor.h"
#include "commands/gcommandmanager.h"
#include "commands/gmacrocommand.h"
#include "platform/testkit/scriptedalert.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"
#include "values/ucontroller.h"
#include "windows/ucommandmenuitem.h"
#include "windows/umenu.h"
#include "windows/umenubar.h"

namespace {

constexpr uint8 kCommand = UKeyCode::kCommand;

bool sameKey(const UKeyCode& a, const UKeyCode& b) {
    return a.character == b.character && a.virtualKey == b.virtualKey && a.modifiers == b.modifiers;
}

// The application with its menu bar in the controller, and a clean command register.
class ApplicationMenus : public ActionTest {
protected:
    ApplicationMenus() {
        GApplication::registerDefaultKeyCommands();
        bar = application->createMenuBar();
        application->getController()->setMenuBar(bar);
        file = application->getFileMenu();
        edit = application->getEditMenu();
    }
    ~ApplicationMenus() override {
        application->getController()->setMenuBar(nullptr);  // releases the bar
        manager.removeAllCommands();
    }

    GCommandManager& manager = GCommandManager::instance();
    UMenuBar* bar = nullptr;
    UMenu* file = nullptr;
    UMenu* edit = nullptr;
};

TEST_F(ApplicationMenus, StandardItemsFireTheirCommands) {
    struct Case {
        UMenu* menu;
        int32 tag;
        const char* category;
        const char* name;
    };
    const Case cases[] = {{file, GApplication::kNewTag, "File", "New"},
                          {file, GApplication::kSaveAsTag, "File", "Save As"},
                          {file, GApplication::kRevertTag, "File", "Revert"},
                          {file, GApplication::kQuitTag, "File", "Quit"},
                          {edit, GApplication::kUndoTag, "Edit", "Undo"},
                          {edit, GApplication::kDeleteTag, "Edit", "Delete"},
                          {edit, GApplication::kSelectNoneTag, "Edit", "Select None"}};
    for (const Case& c : cases) {
        UMenuItem* item = c.menu->findItem(c.tag);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->getTarget(), manager.findCommand(c.category, c.name)) << c.name;
    }
    EXPECT_STREQ(file->findItem(GApplication::kQuitTag)->getName(), "quit item");

    // The first key of the command, its letter upper-case.
    UKeyCode shortcut;
    ASSERT_TRUE(file->findItem(GApplication::kSaveTag)->getKey(shortcut));
    EXPECT_EQ(shortcut.character, 'S');
    EXPECT_EQ(shortcut.modifiers, kCommand);
    EXPECT_FALSE(file->findItem(GApplication::kRevertTag)->getKey(shortcut));
}

TEST_F(ApplicationMenus, PreferencesAndKeyCommandsFollowRevert) {
    const int32 revert = file->indexOf(file->findItem(GApplication::kRevertTag));
    EXPECT_TRUE(file->getItem(revert + 1)->isSeparator());
    UMenuItem* preferences = file->getItem(revert + 2);
    UMenuItem* keys = file->getItem(revert + 3);
    EXPECT_STREQ(preferences->getTitle(), "Preferences...");
    EXPECT_STREQ(preferences->getName(), "preferences item");
    EXPECT_EQ(preferences->getTarget(), manager.findCommand("File", "Preferences"));
    EXPECT_STREQ(keys->getTitle(), "Key Commands...");
    EXPECT_EQ(keys->getTarget(), manager.findCommand("File", "Key Commands"));
}

TEST_F(ApplicationMenus, ItemsKeepTheirCommandAfterItIsRemoved) {
    UMenuItem* item = file->findItem(GApplication::kNewTag);
    manager.removeCommand("File", "New");
    // The item holds its command: choosing it still finds a live object.
    EXPECT_EQ(item->getTarget()->getRefCount(), 1);
    EXPECT_STREQ(static_cast<GCommand*>(item->getTarget())->getName(), "New");
}

TEST_F(ApplicationMenus, UndoAndRedoTitlesFollowTheProcessor) {
    CmOwned<GActionProcessor> processor(new GActionProcessor);
    UMenuItem* undo = edit->findItem(GApplication::kUndoTag);
    UMenuItem* redo = edit->findItem(GApplication::kRedoTag);
    auto titles = [&] {
        application->updateUndoRedoItems(bar, processor.get());
        return std::string(undo->getTitle()) + (undo->isEnabled() ? "+" : "-") + "|" + redo->getTitle() +
               (redo->isEnabled() ? "+" : "-");
    };
    EXPECT_EQ(titles(), "Undo-|Redo-");
    CmOwned<GAction> action(makeAction("Move"));
    action->setTitle("Move");
    processor->performAction(action.get());
    EXPECT_EQ(titles(), "Undo Move+|Redo-");
    processor->undo();
    EXPECT_EQ(titles(), "Undo-|Redo Move+");
    processor->lock(true);
    EXPECT_EQ(titles(), "Undo-|Redo-");
    processor->lock(false);

    // An item someone else retitled is left alone.
    redo->setTitle("Again");
    EXPECT_EQ(titles(), "Undo-|Again-");
}

TEST_F(ApplicationMenus, EditMenuUpdateUsesTheCurrentProcessor) {
    CmOwned<GActionProcessor> processor(new GActionProcessor);
    CmOwned<GAction> action(makeAction("Nudge"));
    action->setTitle("Nudge");
    processor->performAction(action.get());
    application->setActionProcessor(processor.get());
    application->updateEditMenus();
    EXPECT_STREQ(edit->findItem(GApplication::kUndoTag)->getTitle(), "Undo Nudge");
    application->setActionProcessor(nullptr);
    application->updateEditMenus();
    EXPECT_STREQ(edit->findItem(GApplication::kUndoTag)->getTitle(), "Undo");
}

TEST_F(ApplicationMenus, ShortcutsFollowTheKeyTable) {
    UMenuItem* save = file->findItem(GApplication::kSaveTag);
    UMenuItem* revert = file->findItem(GApplication::kRevertTag);
    UKeyCode shortcut;

    const UKeyCode f5{0, 35, 0};
    ASSERT_TRUE(manager.addKeyCommand("File", "Revert", f5));
    manager.removeKeyCommands("File", "Save");
    manager.refreshMenuShortcuts();
    ASSERT_TRUE(revert->getKey(shortcut));
    EXPECT_TRUE(sameKey(shortcut, f5));
    EXPECT_FALSE(save->getKey(shortcut));

    const UKeyCode lowerR{'r', 0, kCommand};
    manager.updateMenuShortcut(manager.findCommand("File", "Save"), lowerR);
    ASSERT_TRUE(save->getKey(shortcut));
    EXPECT_EQ(shortcut.character, 'R');
}

// Little-endian records of the binary key file: category, name, key bytes.
std::string binaryKeys(std::initializer_list<std::pair<const char*, UKeyCode>> records) {
    std::string bytes;
    auto int32 = [&](int32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(char(uint32_t(value) >> (8 * i) & 0xFF));
    };
    auto text = [&](const std::string& value) {
        int32(int32_t(value.size() + 1));
        bytes.append(value).push_back('\0');
    };
    int32(int32_t(records.size()));
    for (const auto& [name, key] : records) {
        text("File");
        text(name);
        bytes.push_back(char(key.character));
        bytes.push_back(char(key.virtualKey));
        bytes.push_back(char(key.modifiers));
    }
    return bytes;
}

TEST_F(ApplicationMenus, BinaryKeyFileSetsTheShortcuts) {
    std::string bytes = binaryKeys({{"Revert", {0, 36, 0}}, {"Revert", {0, 37, 0}}});
    FMemoryStream stream(bytes.data(), int32(bytes.size()));
    FNewArchive archive(&stream, false);
    ASSERT_TRUE(manager.read(&archive));
    UKeyCode shortcut;
    ASSERT_TRUE(file->findItem(GApplication::kRevertTag)->getKey(shortcut));
    EXPECT_EQ(shortcut.virtualKey, 36);  // the command's first key
}

TEST_F(ApplicationMenus, MacroMenusListTheMacros) {
    GCommandManager own;
    own.setMacrosEnabled(true);
    CmOwned<UMenu> menu(own.createMacroMenu());
    EXPECT_STREQ(menu->getTitle(), "Macros");
    EXPECT_EQ(menu->countItems(), 0);

    GMacroCommand* first = own.createMacro("First", "First");
    own.createMacroWithKey("Second", UKeyCode{'m', 0, kCommand});
    ASSERT_EQ(menu->countItems(), 2);
    UMenuItem* item = menu->getItem(0);
    EXPECT_STREQ(item->getTitle(), "First");
    EXPECT_EQ(item->getTag(), -1);
    EXPECT_EQ(item->getTarget(), first);
    UKeyCode shortcut;
    ASSERT_TRUE(menu->getItem(1)->getKey(shortcut));
    EXPECT_EQ(shortcut.character, 'M');

    own.removeCommand(GMacroCommand::kCategory, "First");
    ASSERT_EQ(menu->countItems(), 1);
    EXPECT_STREQ(menu->getItem(0)->getTitle(), "Second");

    own.setMacrosEnabled(false);
    own.updateMacroMenus();
    EXPECT_EQ(menu->countItems(), 0);

    // A forgotten menu is no longer filled.
    own.setMacrosEnabled(true);
    EXPECT_TRUE(own.removeMacroMenu(menu.get()));
    EXPECT_FALSE(own.removeMacroMenu(menu.get()));
    own.createMacro("Third", "Third");
    EXPECT_EQ(menu->countItems(), 0);
    own.removeAllCommands();
}

TEST_F(ApplicationMenus, ApplicationForgetsMacroMenus) {
    manager.setMacrosEnabled(true);
    CmOwned<UMenu> menu(manager.createMacroMenu());
    EXPECT_TRUE(application->forgetMenu(menu.get()));
    EXPECT_FALSE(application->forgetMenu(menu.get()));
    manager.setMacrosEnabled(false);
}

}  // namespace
