// Focus moves by Tab and arrows (wrapping, navigators, controls only),
// modifier names, the cursor under the busy state and the double-click test.
#include "layout/ifocusnavigator.h"
#include "layout/ucursor.h"
#include "values/tests/inputfixture.h"

#include <gtest/gtest.h>

namespace {

// A group that owns the focus order of its children.
class NavigatingGroup : public RecordingView, public Orvanta::IFocusNavigator {
public:
    NavigatingGroup(const char* name, const URect& frame) : RecordingView(name, frame) {}
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (Orvanta::IFocusNavigator::iid.matches(id)) {
            *obj = static_cast<Orvanta::IFocusNavigator*>(this);
            addRef();
            return kResultOk;
        }
        return RecordingView::queryInterface(id, obj);
    }
    int32 addRef() override { return RecordingView::addRef(); }
    int32 release() override { return RecordingView::release(); }
    UView* getNextFocusView(UView*, bool) override { return answer; }
    UView* answer = nullptr;
};

class FocusMoves : public InputTest {
protected:
    FocusMoves() {
        first = add<RecordingControl>(window, "first", URect(0, 0, 20, 20));
        group = add<NavigatingGroup>(window, "group", URect(30, 0, 130, 20));
        second = add<RecordingControl>(group, "second", URect(0, 0, 20, 20));
        third = add<RecordingControl>(group, "third", URect(30, 0, 50, 20));
        plain = add<RecordingView>(window, "plain", URect(140, 0, 160, 20));
        plain->setWantsFocus(true);
        controller.activateWindow(window);
    }
    void focus(UView* view) { controller.setFocusView(view); }

    RecordingDocument* window = new RecordingDocument("window", URect(0, 0, 300, 100));
    RecordingControl* first;
    NavigatingGroup* group;
    RecordingControl* second;
    RecordingControl* third;
    RecordingView* plain;
};

TEST_F(FocusMoves, TabAndArrowsMoveTheFocusAndWrap) {
    struct Case {
        const char* name;
        UView* from;
        UKeyCode key;
        UView* to;
        bool handled;
    };
    const Case cases[] = {
        {"Tab goes to the next candidate", first, key(UKeyCode::kTab), second, true},
        {"Tab on the last wraps to the first", plain, key(UKeyCode::kTab), first, true},
        {"shift-Tab on the first wraps to the last", first, key(UKeyCode::kTab, UKeyCode::kShift), plain, true},
        {"command-Tab never moves the focus", first, key(UKeyCode::kTab, UKeyCode::kCommand), first, false},
        {"Right Arrow among controls", second, key(UKeyCode::kRightArrow), third, true},
        {"Right Arrow wraps within the group", third, key(UKeyCode::kRightArrow), second, true},
        {"Left Arrow on a view that is no control does nothing", plain, key(UKeyCode::kLeftArrow), plain, false},
    };
    for (const Case& c : cases) {
        focus(c.from);
        EXPECT_EQ(controller.handleFocusKey(c.key), c.handled) << c.name;
        EXPECT_EQ(controller.getFocusView(), c.to) << c.name;
        EXPECT_EQ(window->getFocusView(), c.to) << c.name;
    }
}

TEST_F(FocusMoves, WithoutAFocusTabTakesTheFirstCandidateOfTheFrontWindow) {
    controller.clearFocusView();
    EXPECT_FALSE(controller.moveFocus(true, true));
    EXPECT_TRUE(controller.moveFocus(true, false));
    EXPECT_EQ(controller.getFocusView(), first);
}

TEST_F(FocusMoves, ANavigatingAncestorAnswersFirstAndMayClearTheFocus) {
    focus(second);
    group->answer = plain;
    EXPECT_TRUE(controller.moveFocus(true, false));
    EXPECT_EQ(controller.getFocusView(), plain);
    focus(second);
    group->answer = Orvanta::IFocusNavigator::clearFocus();
    EXPECT_TRUE(controller.moveFocus(true, false));
    EXPECT_EQ(controller.getFocusView(), nullptr);
    EXPECT_EQ(group->getRefCount(), 1);  // the interface was released again
}

TEST_F(FocusMoves, TheOldFocusLosesItAndTheNewOneGetsIt) {
    focus(first);
    inputJournal().clear();
    focus(second);
    EXPECT_EQ(inputJournal(), (std::vector<std::string>{"window focus", "first focus lost", "second focus"}));
    controller.suspendFocus();
    EXPECT_EQ(controller.getFocusView(), nullptr);
    EXPECT_EQ(window->getFocusView(), nullptr);
    controller.restoreFocus();
    EXPECT_EQ(controller.getFocusView(), second);
    EXPECT_EQ(window->getFocusView(), second);
}

TEST(ModifierNames, TextAndParsing) {
    struct Case {
        int32 bits;
        const char* text;
    };
    const Case cases[] = {{0, ""}, {1, "Shift"}, {5, "Shift+Command"}, {10, "Option+Control"},
                          {15, "Shift+Command+Option+Control"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(UController::modifiersToText(c.bits), c.text) << c.bits;
        EXPECT_EQ(UController::parseModifierNames(c.text), c.bits) << c.text;
    }
    EXPECT_EQ(UController::parseModifierNames("Ctrl+Shift"), 5);
    EXPECT_EQ(UController::parseModifierNames("Alt+Meta"), 10);
    EXPECT_EQ(UController::parseModifierNames(nullptr), 0);
}

class CursorAndClicks : public InputTest {};

TEST_F(CursorAndClicks, TheKeysHeldNowBecomeTheProgramsModifierBits) {
    plat::ui::setHeadlessModifiers(plat::ui::kShift | plat::ui::kPrimary | plat::ui::kSuper);
    EXPECT_EQ(controller.updateKeyModifiers(), UKeyCode::kShift | UKeyCode::kCommand | UKeyCode::kControl);
    EXPECT_EQ(controller.getKeyModifiers(), 13);
    plat::ui::setHeadlessModifiers(0);
    controller.setKeyModifier(UKeyCode::kOption, true);
    EXPECT_EQ(controller.getKeyModifiers(), 15);
}

TEST_F(CursorAndClicks, TheBusyCursorKeepsTheWatchAndGivesTheCursorBackAfterwards) {
    auto* cross = new UCursor(3);
    EXPECT_TRUE(controller.setCursor(cross, nullptr));
    EXPECT_EQ(plat::ui::currentCursorShape(), 3);
    controller.setBusy(true);
    EXPECT_EQ(plat::ui::currentCursorShape(), plat::ui::kWatchCursor);
    EXPECT_TRUE(controller.setCursor(new UCursor(5), nullptr));  // released, not shown
    EXPECT_EQ(plat::ui::currentCursorShape(), plat::ui::kWatchCursor);
    controller.setBusy(false);
    EXPECT_EQ(plat::ui::currentCursorShape(), 3);
    EXPECT_EQ(controller.getCursor(), cross);
    controller.setCursor(nullptr, nullptr);
    EXPECT_EQ(plat::ui::currentCursorShape(), plat::ui::kArrowCursor);
}

TEST_F(CursorAndClicks, TheCursorOfAViewGoesBackToTheArrowWithTheView) {
    auto* view = new UView(URect(0, 0, 10, 10), "owner");
    view->setCursor(new UCursor(4));
    EXPECT_EQ(plat::ui::currentCursorShape(), 4);
    view->release();
    EXPECT_EQ(plat::ui::currentCursorShape(), plat::ui::kArrowCursor);
    EXPECT_EQ(controller.getCursor(), nullptr);
}

TEST_F(CursorAndClicks, TheDoubleClickTestWaitsOncePerClick) {
    controller.setEventMouseButtons(1);
    controller.resetClickState();
    plat::ui::setHeadlessSecondClick(true);
    EXPECT_TRUE(controller.isDoubleClick());
    plat::ui::setHeadlessSecondClick(false);
    EXPECT_TRUE(controller.isDoubleClick());  // answered from the state
    controller.resetClickState();
    EXPECT_FALSE(controller.isDoubleClick());
}

TEST_F(CursorAndClicks, ButtonsAreMappedLeftMiddleRight) {
    plat::ui::setHeadlessMouse({0, 0}, plat::ui::kRightButton | plat::ui::kMiddleButton);
    EXPECT_EQ(UController::getSystemMouseButtons(), 6);
    EXPECT_TRUE(controller.stillDown());
    plat::ui::setHeadlessMouse({0, 0}, 0);
    EXPECT_FALSE(controller.stillDown());
}

}  // namespace
