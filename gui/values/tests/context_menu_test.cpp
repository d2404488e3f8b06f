// Context menus: the clicked view and its ancestors add items, separated per
// view; a view may cancel; actions come back to the owner as "Interpret".
#include "base/cmowned.h"
#include "base/cmstring.h"
#include "base/fmessage.h"
#include "values/tests/inputfixture.h"
#include "values/ucontextmenu.h"
#include "windows/umenu.h"

#include <gtest/gtest.h>

namespace {

// Adds its items to the context menu, or answers as told.
class ContributingView : public UView {
public:
    ContributingView(const URect& frame, std::vector<const char*> items, int32 answer = 0)
        : UView(frame, "view"), items(std::move(items)), answer(answer) {}
    int32 receiveMessage(FMessage* message) override {
        if (message->hasId("Interpret")) {
            interpreted = message->getCmObject("Action");
            return 1;
        }
        if (!message->hasId("ContextMenu")) return 0;
        auto* menu = static_cast<UContextMenu*>(message->getCmObject("ContextMenu"));
        for (const char* title : items) menu->addItem(title, 0, nullptr, 0);
        return answer;
    }
    std::vector<const char*> items;
    int32 answer;
    CmObject* interpreted = nullptr;
};

// Records the shown menu's visible titles and chooses nothing.
class MenuScript : public UMenu::Presenter {
public:
    MenuScript() : previous(UMenu::setPresenter(this)) {}
    ~MenuScript() override { UMenu::setPresenter(previous); }
    UMenuItem* popup(UMenu& menu, const Orvanta::Point&) override {
        shown.clear();
        for (int32 i = 0; i < menu.countItems(); ++i)
            if (!menu.itemAt(i)->isHidden()) shown.emplace_back(menu.itemAt(i)->getTitle().text());
        return chooseTag >= 0 ? menu.itemAt(chooseTag) : nullptr;
    }
    std::vector<std::string> shown;
    int32 chooseTag = -1;
    UMenu::Presenter* previous;
};

class ContextMenus : public InputTest {
protected:
    // window > outer > middle > inner; each adds the items given.
    void build(std::vector<const char*> outerItems, std::vector<const char*> middleItems,
               std::vector<const char*> innerItems, int32 innerAnswer = 0) {
        outer = new ContributingView(URect(0, 0, 100, 100), std::move(outerItems));
        middle = new ContributingView(URect(0, 0, 80, 80), std::move(middleItems));
        inner = new ContributingView(URect(0, 0, 50, 50), std::move(innerItems), innerAnswer);
        window->addView(outer);
        outer->addView(middle);
        middle->addView(inner);
    }
    MenuScript script;
    RecordingDocument* window = new RecordingDocument("window", URect(0, 0, 200, 200));
    ContributingView* outer = nullptr;
    ContributingView* middle = nullptr;
    ContributingView* inner = nullptr;
};

TEST_F(ContextMenus, OneSeparatorBetweenTheViewsThatContribute) {
    build({"Outer"}, {}, {"Inner 1", "Inner 2"});
    const CmOwned<UContextMenu> menu(new UContextMenu("Context", outer));
    EXPECT_TRUE(menu->popup(inner, false));
    EXPECT_EQ(script.shown, (std::vector<std::string>{"Inner 1", "Inner 2", "~-~", "Outer"}));
}

TEST_F(ContextMenus, NoItemsMeansNoMenuAndAViewMayCancel) {
    build({}, {}, {});
    const CmOwned<UContextMenu> empty(new UContextMenu("Context", outer));
    EXPECT_FALSE(empty->popup(inner, false));
    window->removeAllViews();
    build({"Outer"}, {}, {"Inner"}, -1);
    const CmOwned<UContextMenu> cancelled(new UContextMenu("Context", outer));
    cancelled->addItem("Opened with", 0, nullptr, 0);
    script.shown = {"not shown"};
    EXPECT_FALSE(cancelled->popup(inner, false));
    EXPECT_EQ(script.shown, (std::vector<std::string>{"not shown"}));
}

TEST_F(ContextMenus, ActionsComeBackToTheOwnerAsInterpret) {
    build({}, {}, {});
    const CmOwned<UContextMenu> menu(new UContextMenu("Context", outer));
    const CmOwned<CmString> action(new CmString("zoom"));
    menu->addAction(action.get(), "Zoom", 0);
    script.chooseTag = 0;
    EXPECT_TRUE(menu->popup(inner, false));
    EXPECT_EQ(outer->interpreted, action.get());
    const CmOwned<FMessage> beyond(new FMessage("MenuSelect"));
    beyond->putInt("Tag", 1);  // the number of actions
    EXPECT_EQ(menu->receiveMessage(beyond.get()), 0);
}

}  // namespace
