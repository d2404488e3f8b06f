// The menu bar and the application's default menus: the standard tags and
// keys, look-ups by path, commands and shortcuts reaching the application,
// installation and the modal lock.
#include "base/fmessage.h"
#include "drawing/upoint.h"
#include "platform/testkit/manualclock.h"
#include "services/finitializer.h"
#include "values/ucontroller.h"
#include "values/uview.h"
#include "windows/uapplication.h"
#include "windows/ucommandmenuitem.h"
#include "windows/umenu.h"
#include "windows/umenubar.h"
#include "windows/uplatformmenu.h"
#include "windows/uwindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> platformCalls;

class RecordingPlatformMenu : public UPlatformMenu {
public:
    bool addPlatformItem(UMenuItem* item, int32 index, UMenu*) override {
        platformCalls.push_back("add " + std::string(item->getTitle()) + " @" + std::to_string(index));
        return true;
    }
    bool removePlatformItem(UMenuItem* item, int32) override {
        platformCalls.push_back("remove " + std::string(item->getTitle()));
        return true;
    }
    bool updateItem(UMenuItem*, int32) override { return true; }
    int16 getId() const override { return 0; }
    UMenuItem* popupMenu(UMenu*, const UPoint&) override { return nullptr; }
};

class MenuApplication : public UApplication {
public:
    MenuApplication() : UApplication(0, "Lumora") {}
    int32 receiveMessage(FMessage* message) override {
        if (message->hasId("MenuSelect")) selected.push_back(int32(message->intValue("Tag")));
        return UApplication::receiveMessage(message);
    }
    std::vector<int32> selected;
};

class ApplicationMenus : public testing::Test {
protected:
    // The application goes without running its start, which discards the
    // start-up lists: run the initialisers as its start would.
    static void SetUpTestSuite() { FInitializer::runAll(); }
    void SetUp() override {
        platformCalls.clear();
        previous = UPlatformMenu::setFactory([](UMenu*) { return new RecordingPlatformMenu; });
        application.getController()->setMenuBar(application.createMenuBar());
        bar = application.getController()->getMenuBar();
    }
    void TearDown() override { UPlatformMenu::setFactory(previous); }

    UPlatformMenu::Factory previous;
    ManualClock clock;
    MenuApplication application;
    UMenuBar* bar = nullptr;
};

TEST_F(ApplicationMenus, TheDefaultMenusCarryTheStandardTagsAndKeys) {
    ASSERT_EQ(bar->countMenus(), 3);
    EXPECT_EQ(bar->getMenu(1), application.getFileMenu());
    EXPECT_EQ(bar->getMenu(2), application.getEditMenu());
    struct Case {
        int32 tag;
        const char* title;
        UKeyCode key;
    };
    const Case cases[] = {
        {1, "New", {'N', 158, 4}},        {2, "Open...", {'O', 159, 4}}, {3, "Close", {'W', 167, 4}},
        {4, "Save", {'S', 163, 4}},       {5, "Save As...", {}},          {6, "Revert", {}},
        {7, "Quit", {'Q', 161, 4}},       {8, "Undo", {'Z', 170, 4}},     {9, "Redo", {'Y', 169, 4}},
        {10, "Cut", {'X', 168, 4}},       {11, "Copy", {'C', 147, 4}},    {12, "Paste", {'V', 166, 4}},
        {13, "Delete", {0, 22, 0}},       {14, "Select All", {'A', 145, 4}}, {15, "Select None", {}},
        {16, "About Lumora...", {}},
    };
    for (const Case& c : cases) {
        UMenuItem* item = application.findStandardMenuItem(c.tag);
        ASSERT_NE(item, nullptr) << c.tag;
        EXPECT_STREQ(item->getTitle(), c.title);
        EXPECT_EQ(item->getTarget(), &application) << c.title;
        UKeyCode key;
        const bool hasKey = item->getKey(key);
        EXPECT_EQ(hasKey, c.key.character != 0 || c.key.virtualKey != 0) << c.title;
        if (hasKey) {
            EXPECT_EQ(key.character, c.key.character) << c.title;
            EXPECT_EQ(key.virtualKey, c.key.virtualKey) << c.title;
            EXPECT_EQ(key.modifiers, c.key.modifiers) << c.title;
        }
    }
    EXPECT_EQ(application.findStandardMenuItem(0), nullptr);
    EXPECT_EQ(application.findStandardMenuItem(17), nullptr);
    EXPECT_FALSE(application.findStandardMenuItem(8)->isEnabled()) << "Undo starts disabled";
    EXPECT_STREQ(application.getFileMenu()->findItem(7)->getName(), "quit item");
    EXPECT_EQ(application.getFileMenu()->countItems(), 9);
    EXPECT_EQ(application.getEditMenu()->countItems(), 10);

    EXPECT_EQ(bar->findMenuByPath(" /edit/ "), application.getEditMenu());
    EXPECT_EQ(bar->findMenuByPath("File/New"), nullptr) << "paths name menus only";
    EXPECT_EQ(bar->findMenuByPath("//"), nullptr);
}

TEST_F(ApplicationMenus, ShortcutsAndCommandsReachTheApplication) {
    // Ctrl+Q as the event glue delivers it.
    EXPECT_TRUE(application.handleKey(UKeyCode{'q', 161, 4}));
    EXPECT_TRUE(application.getController()->isQuitting());
    EXPECT_TRUE(application.handleKey(UKeyCode{0, 22, 0})) << "forward delete has no character";
    EXPECT_FALSE(application.handleKey(UKeyCode{0, 0, 4}));
    EXPECT_FALSE(application.handleKey(UKeyCode{'q', 161, 0}));
    EXPECT_EQ(application.selected, (std::vector<int32>{7, 13}));

    UMenuItem* cut = application.findStandardMenuItem(10);
    EXPECT_FALSE(bar->onMenuCommand(cut->getCommandId())) << "not installed";
    bar->install();
    // A focused view takes the Edit commands first; focus lives in a window.
    class Focus : public UView {
    public:
        int32 receiveMessage(FMessage* message) override {
            tags.push_back(int32(message->intValue("Tag")));
            return 1;
        }
        std::vector<int32> tags;
    };
    auto* window = new UWindow(URect(0, 0, 100, 100), 0, "focus");
    auto* focus = new Focus;
    window->addView(focus);
    application.getController()->setFocusView(focus);
    EXPECT_TRUE(bar->onMenuCommand(cut->getCommandId()));
    EXPECT_TRUE(bar->onMenuCommand(application.findStandardMenuItem(1)->getCommandId()));
    application.getController()->clearFocusView();
    EXPECT_EQ(focus->tags, (std::vector<int32>{10}));
    window->close();
    EXPECT_EQ(application.selected, (std::vector<int32>{7, 13, 1}));
    EXPECT_FALSE(bar->onMenuCommand(12345));
}

TEST_F(ApplicationMenus, InstallingAttachesTheMenusAndModalLocksThem) {
    bar->install();
    EXPECT_TRUE(bar->isInstalled());
    EXPECT_NE(std::find(platformCalls.begin(), platformCalls.end(), "add Lumora @0"), platformCalls.end());
    EXPECT_NE(std::find(platformCalls.begin(), platformCalls.end(), "add Edit @2"), platformCalls.end());
    EXPECT_TRUE(application.getEditMenu()->isAttached());

    auto* extra = new UMenu("Extra");
    bar->insertMenu(extra, bar->getApplicationMenu());
    EXPECT_EQ(bar->getMenu(3), extra) << "nothing goes before the application menu";
    EXPECT_TRUE(extra->isAttached());
    bar->removeMenu(extra);
    EXPECT_FALSE(extra->isAttached());
    extra->release();

    {
        bar->setModal(true);
        EXPECT_FALSE(application.getFileMenu()->canSelect()) << "a modal bar locks its menus";
        bar->setModal(false);
        EXPECT_TRUE(application.getFileMenu()->canSelect());
    }
    bar->remove();
    EXPECT_FALSE(application.getFileMenu()->isAttached());
}

}  // namespace
