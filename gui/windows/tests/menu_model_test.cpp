// The menu model: titles, the state refreshed from targets, tidying, the flat
// view, look-ups, shortcut keys, mnemonics and pop-ups, seen through a
// recording platform menu.
#include "base/fmessage.h"
#include "drawing/upoint.h"
#include "values/uview.h"
#include "windows/ucommandmenuitem.h"
#include "windows/ucontextmenu.h"
#include "windows/umenu.h"
#include "windows/uplatformmenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> platformCalls;
std::string popupChoice;  // the title a pop-up chooses; empty: none

class RecordingPlatformMenu : public UPlatformMenu {
public:
    explicit RecordingPlatformMenu(UMenu* menu) : menu(menu) {}
    bool addPlatformItem(UMenuItem* item, int32 index, UMenu*) override {
        return note("add " + std::string(item->getTitle()) + " @" + std::to_string(index));
    }
    bool removePlatformItem(UMenuItem* item, int32 index) override {
        return note("remove " + std::string(item->getTitle()) + " @" + std::to_string(index));
    }
    bool updateItem(UMenuItem* item, int32 aspect) override {
        return note("update " + std::string(item->getTitle()) + " " + std::to_string(aspect));
    }
    int16 getId() const override { return 1; }
    UMenuItem* popupMenu(UMenu*, const UPoint&) override {
        note("popup " + std::string(menu->getTitle()));
        return popupChoice.empty() ? nullptr : menu->findItemByTitle(popupChoice.c_str());
    }

private:
    bool note(const std::string& call) {
        platformCalls.push_back(call);
        return true;
    }
    UMenu* menu;
};

// Answers "MenuCanSelect" as told and records the tags it is asked to fire.
class Target : public CmObject {
public:
    explicit Target(int32 answer = 1) : answer(answer) {}
    int32 receiveMessage(FMessage* message) override {
        if (message->hasId("MenuSelect")) fired.push_back(int32(message->intValue("Tag")));
        return message->hasId("MenuCanSelect") ? answer : 0;
    }
    int32 answer;
    std::vector<int32> fired;
};

class MenuModel : public testing::Test {
protected:
    void SetUp() override {
        platformCalls.clear();
        popupChoice.clear();
        previous = UPlatformMenu::setFactory([](UMenu* menu) { return new RecordingPlatformMenu(menu); });
    }
    void TearDown() override { UPlatformMenu::setFactory(previous); }

    UPlatformMenu::Factory previous;
};

std::vector<std::string> visibleTitles(const UMenu& menu) {
    std::vector<std::string> titles;
    for (int32 index = 0; index < menu.countItems(); ++index)
        if (!menu.getItem(index)->isHidden()) titles.emplace_back(menu.getItem(index)->getTitle());
    return titles;
}

TEST_F(MenuModel, TitlesAreCutAfterAHundredCharactersOnACharacterBoundary) {
    UMenu menu("menu");
    UMenuItem* item = menu.appendItem("x", 1, nullptr, nullptr, 0);
    struct Case {
        std::string title;
        std::string expected;
    };
    const std::string hundred(100, 'a');
    const std::string umlauts = std::string(95, 'a') + "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC";  // 101
    const Case cases[] = {
        {hundred, hundred},
        {hundred + "b", std::string(96, 'a') + "..."},
        {umlauts, std::string(95, 'a') + "\xC3\xA4..."},
        {"", ""},
    };
    for (const Case& c : cases) {
        item->setTitle(c.title.c_str());
        EXPECT_EQ(item->getTitle(), c.expected) << c.title;
    }

    menu.attachPlatform();
    platformCalls.clear();
    item->setTitle("Open");
    item->setTitle("Open");
    EXPECT_EQ(platformCalls, (std::vector<std::string>{"update Open 0"})) << "the same title sends no update";
    EXPECT_EQ(menu.appendItem(nullptr, 2, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(menu.countItems(), 1);
}

TEST_F(MenuModel, OpeningRefreshesTheItemsFromTheirTargets) {
    Target yes(1), own(100), no(-1);
    UMenu menu("menu");
    UMenuItem* enabled = menu.appendItem("yes", 1, &yes, nullptr, 0);
    UMenuItem* keepsOn = menu.appendItem("own on", 2, &own, nullptr, 0);
    UMenuItem* keepsOff = menu.appendItem("own off", 3, &own, nullptr, 0);
    keepsOff->setEnabled(false);
    UMenuItem* refused = menu.appendItem("no", 4, &no, nullptr, 0);
    UMenuItem* fixed = menu.appendItem("fixed", 5, &no, nullptr, UMenuItem::kFixedState);
    UMenuItem* orphan = menu.appendItem("no target", 6, nullptr, nullptr, 0);
    auto* submenu = new UMenu("sub");
    submenu->appendItem("inner", 7, &no, nullptr, 0);
    menu.addItem(submenu);

    EXPECT_TRUE(menu.canSelect()) << "a menu with items enables itself";
    EXPECT_TRUE(enabled->isEnabled());
    EXPECT_TRUE(keepsOn->isEnabled());
    EXPECT_FALSE(keepsOff->isEnabled()) << "100 keeps the item's own state";
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_TRUE(fixed->isEnabled()) << "a fixed state is not asked";
    EXPECT_FALSE(orphan->isEnabled());
    EXPECT_TRUE(submenu->isEnabled()) << "a submenu keeps its state";
    EXPECT_FALSE(submenu->getItem(0)->isEnabled()) << "the tree refreshes from the top";

    UMenu locked("locked", UMenuItem::kModalLocked);
    UMenuItem* untouched = locked.appendItem("no", 1, &no, nullptr, 0);
    EXPECT_FALSE(locked.canSelect());
    EXPECT_TRUE(untouched->isEnabled()) << "a locked menu leaves its items alone";

    UMenu empty("empty");
    EXPECT_FALSE(empty.canSelect());

    UMenuItem* stubborn = menu.appendItem("stubborn", 8, nullptr, nullptr, UMenuItem::kNotDisabled);
    stubborn->setEnabled(false);
    EXPECT_TRUE(stubborn->isEnabled());
    stubborn->setFlags(UMenuItem::kModalLocked, true);
    stubborn->setEnabled(false);
    EXPECT_FALSE(stubborn->isEnabled());
}

TEST_F(MenuModel, TidyingLeavesOneSeparatorBetweenGroupsAndHidesEmptySubmenus) {
    UMenu menu("menu");
    for (const char* title : {"~-~", "a", "~-~", "~-~", "b", "~-~"}) menu.appendItem(title, 0, nullptr, nullptr, 0);
    auto* empty = new UMenu("empty");
    empty->appendItem("~-~", 0, nullptr, nullptr, 0);
    menu.addItem(empty);
    EXPECT_TRUE(menu.tidy());
    EXPECT_EQ(visibleTitles(menu), (std::vector<std::string>{"a", "~-~", "b"}));
    EXPECT_TRUE(empty->isHidden());

    UMenu untidy("untidy", UMenuItem::kNoTidy);
    untidy.appendItem("~-~", 0, nullptr, nullptr, 0);
    EXPECT_FALSE(untidy.tidy());
    EXPECT_FALSE(untidy.getItem(0)->isHidden());
}

TEST_F(MenuModel, TheFlatViewAndLookUps) {
    UMenu menu("menu");
    auto* submenu = new UMenu("sub");
    UMenuItem* innerFive = submenu->appendItem("inner five", 5, nullptr, nullptr, 0);
    menu.addItem(submenu);
    menu.appendItem("~-~", 5, nullptr, nullptr, 0);
    UMenuItem* ownFive = menu.appendItem("own five", 5, nullptr, nullptr, 0);
    UMenuItem* six = menu.appendItem("six", 6, nullptr, nullptr, 0);
    six->setName("Six");
    auto* emptySub = new UMenu("empty");
    menu.addItem(emptySub);

    EXPECT_EQ(menu.findItem(5), ownFive) << "own items first, separators never";
    EXPECT_EQ(submenu->findItem(5), innerFive);
    EXPECT_EQ(menu.findItem(9), nullptr);
    EXPECT_EQ(menu.findItemByName("six"), six);
    EXPECT_EQ(menu.findItemByTitle("six"), six);
    EXPECT_EQ(menu.findItemByCommandId(innerFive->getCommandId()), innerFive);
    EXPECT_NE(innerFive->getCommandId(), ownFive->getCommandId());
    EXPECT_GE(innerFive->getCommandId(), uint32(UMenuItem::kFirstCommandId));

    EXPECT_EQ(menu.countAllItems(), 4);
    EXPECT_EQ(menu.getFlatItem(0), innerFive);
    EXPECT_EQ(menu.getFlatItem(3), six);
    EXPECT_EQ(menu.getFlatItem(4), nullptr);
    EXPECT_EQ(menu.getFlatIndex(six), 3);
    EXPECT_EQ(menu.getFlatIndex(submenu), -1) << "a submenu entry has no flat place";
    EXPECT_EQ(emptySub->countAllItems(), 0);
    EXPECT_EQ(menu.countTree(), 6);
    EXPECT_EQ(menu.countVisibleLeaves(), 4);
    EXPECT_EQ(submenu->getKind(), UMenuItem::kSubmenuItem);
    EXPECT_EQ(menu.getItem(1)->getKind(), UMenuItem::kSeparatorItem);
    EXPECT_EQ(six->getKind(), UMenuItem::kPlainItem);
}

TEST_F(MenuModel, ShortcutsFireTheirItemsWhateverTheirState) {
    Target target;
    UMenu menu("menu");
    UMenuItem* open = menu.appendItem("Open", 2, &target, nullptr, 0);
    open->setKey(UKeyCode{'O', 159, 4});
    open->setEnabled(false);
    auto* submenu = new UMenu("sub");
    submenu->appendItem("Delete", 13, &target, nullptr, 0)->setKey(UKeyCode{0, 22, 0});
    menu.addItem(submenu);

    EXPECT_TRUE(menu.handleKey(UKeyCode{'o', 159, 4})) << "characters compare ignoring case";
    EXPECT_TRUE(menu.handleKey(UKeyCode{0, 22, 0}));
    EXPECT_FALSE(menu.handleKey(UKeyCode{'o', 159, 5})) << "modifiers must be equal";
    EXPECT_EQ(target.fired, (std::vector<int32>{2, 13}));
    UKeyCode none;
    EXPECT_FALSE(menu.getItem(1)->getKey(none)) << "a submenu has no key";
}

TEST_F(MenuModel, AttachingAssignsMnemonicsAndHidingKeepsEntries) {
    UMenu menu("menu");
    UMenuItem* apple = menu.appendItem("Apple", 1, nullptr, nullptr, 0);
    UMenuItem* apricot = menu.appendItem("apricot", 2, nullptr, nullptr, 0);
    UMenuItem* again = menu.appendItem("Apple", 3, nullptr, nullptr, 0);
    UMenuItem* hidden = menu.appendItem("hidden", 4, nullptr, nullptr, 0);
    hidden->setHidden(true);
    menu.attachPlatform();
    EXPECT_EQ(apple->getMnemonic(), 'A');
    EXPECT_EQ(apricot->getMnemonic(), 'a');
    EXPECT_EQ(again->getMnemonic(), 'p');
    EXPECT_EQ(platformCalls, (std::vector<std::string>{"add Apple @0", "add apricot @1", "add Apple @2"}));
    EXPECT_FALSE(hidden->isAttached());

    platformCalls.clear();
    hidden->setHidden(false);
    apple->setHidden(true);
    EXPECT_TRUE(apple->isAttached()) << "the platform hides the entry";
    EXPECT_TRUE(hidden->isAttached()) << "shown, a never attached item is attached";
    menu.removeItem(apricot);
    EXPECT_EQ(platformCalls, (std::vector<std::string>{"add hidden @3", "update Apple 5", "remove apricot @1"}));
    menu.detachPlatform();
    EXPECT_FALSE(again->isAttached());
}

TEST_F(MenuModel, PopUpsAnswerTheChosenItem) {
    Target target;
    UMenu menu("menu");
    menu.appendItem("one", 1, &target, nullptr, 0);
    menu.appendItem("two", 2, &target, nullptr, 0);

    popupChoice = "two";
    int32 tag = 0;
    EXPECT_EQ(menu.popup(UPoint(10, 10), 0, &tag, UMenu::kNoPositionTag, nullptr), 1);
    EXPECT_EQ(tag, 2);
    EXPECT_EQ(target.fired, (std::vector<int32>{2}));
    EXPECT_TRUE(menu.getItem(0)->isChecked()) << "the check index";
    EXPECT_EQ(menu.getPlatformMenu(), nullptr) << "a pop-up detaches what it attached";

    UMenuItem* chosen = nullptr;
    EXPECT_EQ(menu.popup(UPoint(10, 10), -1, nullptr, UMenu::kNoPositionTag, &chosen), 1);
    EXPECT_EQ(chosen, menu.getItem(1));
    EXPECT_EQ(target.fired.size(), 1u) << "an item answered is not fired";

    popupChoice.clear();
    EXPECT_EQ(menu.popup(UPoint(10, 10), -1, nullptr, UMenu::kNoPositionTag, nullptr), -1);
    UMenu empty("empty");
    EXPECT_EQ(empty.popup(UPoint(10, 10), -1, nullptr, UMenu::kNoPositionTag, nullptr), -1);
    UPlatformMenu::setFactory(nullptr);
    EXPECT_EQ(menu.popup(UPoint(10, 10), -1, nullptr, UMenu::kNoPositionTag, nullptr), -1)
        << "without platform menus nothing pops up";
}

TEST_F(MenuModel, ContextMenusGatherTheEntriesOfTheirViews) {
    class Contributor : public UView {
    public:
        int32 receiveMessage(FMessage* message) override {
            auto* menu = static_cast<UContextMenu*>(message->getCmObject("ContextMenu"));
            if (!message->hasId("ContextMenu") || !menu) return 0;
            menu->addItem(getTitle(), 7, nullptr);
            return 2;
        }
    };
    Contributor first, second;
    first.setTitle("first");
    second.setTitle("second");
    UContextMenu menu;
    EXPECT_STREQ(menu.getTitle(), "Popup Menu");
    EXPECT_TRUE(menu.collectFrom({&first, &second}));
    EXPECT_EQ(visibleTitles(menu), (std::vector<std::string>{"first", "second"}));
    popupChoice = "second";
    EXPECT_TRUE(menu.show(UPoint(0, 0)));
}

}  // namespace
