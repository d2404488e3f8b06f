// Clicks and keys reach their window and view; modal windows swallow them;
// modifier keys alone go to the view under the mouse.
#include "values/tests/inputfixture.h"

#include <gtest/gtest.h>

namespace {

using Journal = std::vector<std::string>;

class InputRouting : public InputTest {
protected:
    InputRouting() {
        backButton = add<RecordingView>(back, "back button", URect(10, 10, 60, 60));
        frontButton = add<RecordingView>(front, "front button", URect(10, 10, 60, 60));
        inputJournal().clear();
    }

    RecordingDocument* back = new RecordingDocument("back", URect(0, 0, 200, 200));
    RecordingDocument* front = new RecordingDocument("front", URect(300, 0, 500, 200));
    RecordingView* backButton;
    RecordingView* frontButton;
};

TEST_F(InputRouting, ClicksReachTheWindowUnderTheMouseUnlessAModalStateSwallowsThem) {
    enum class Modal { none, desktopModal, modelessModal, suspended };
    struct Case {
        const char* name;
        Modal modal;
        Journal journal;
        UWindow* frontAfter;  // filled below
    };
    const Case cases[] = {
        {"a click activates the window and reaches its view",
         Modal::none,
         {"front focus lost", "back focus", "back button down", "back down"},
         nullptr},
        {"a modal window in front swallows it", Modal::desktopModal, {}, nullptr},
        {"the modeless-modal window swallows it", Modal::modelessModal, {}, nullptr},
        {"suspended input swallows it", Modal::suspended, {}, nullptr},
    };
    for (const Case& c : cases) {
        inputJournal().clear();
        controller.activateWindow(front);
        UWindow* modal = nullptr;
        if (c.modal == Modal::desktopModal) modal = openModal(URect(600, 0, 700, 100));
        if (c.modal == Modal::modelessModal) {
            modal = new Recording<UWindow>("modal", URect(600, 0, 700, 100), 0, "modal");
            controller.beginModalWindow(modal);
        }
        if (c.modal == Modal::suspended) controller.setInputSuspended(true);
        inputJournal().clear();
        EXPECT_TRUE(controller.dispatchMouseDown({30, 30})) << c.name;
        EXPECT_EQ(inputJournal(), c.journal) << c.name;
        UWindow* expectedFront = c.modal == Modal::none ? static_cast<UWindow*>(back) : front;
        EXPECT_EQ(controller.getDesktop()->getFrontDocumentWindow(), expectedFront) << c.name;
        controller.setInputSuspended(false);
        if (c.modal == Modal::modelessModal) controller.endModalWindow(modal);
        if (modal) modal->close();
    }
}

TEST_F(InputRouting, KeysGoToTheFocusThenTheWindowsInTheirOrder) {
    struct Case {
        const char* name;
        bool focusTakes;
        bool modeless;
        Journal journal;
        bool consumed;
    };
    const Case cases[] = {
        {"the focus view takes it first", true, false, {"back button key"}, true},
        {"then the front document window", false, false, {"back button key", "back key"}, false},
        {"the modeless-modal state swallows it", false, true, {"back button key", "modal key"}, true},
    };
    backButton->setWantsFocus(true);
    controller.activateWindow(back);
    controller.setFocusView(backButton);
    for (const Case& c : cases) {
        inputJournal().clear();
        backButton->takesKeys = c.focusTakes;
        Recording<UWindow>* modal = nullptr;
        if (c.modeless) {
            modal = new Recording<UWindow>("modal", URect(600, 0, 700, 100), 0, "modal");
            controller.beginModalWindow(modal);
        }
        EXPECT_EQ(controller.dispatchKeyDown(key(40, 0, 'a')), c.consumed) << c.name;
        EXPECT_EQ(inputJournal(), c.journal) << c.name;
        if (modal) {
            controller.endModalWindow(modal);
            modal->close();
        }
    }
}

TEST_F(InputRouting, AModifierKeyAloneGoesToTheViewUnderTheMouseAndItsAncestors) {
    controller.activateWindow(back);
    plat::ui::setHeadlessMouse({20, 20}, 0);
    back->takesKeys = true;
    inputJournal().clear();
    EXPECT_TRUE(controller.dispatchKeyDown(key(UKeyCode::kShiftKey)));
    EXPECT_EQ(inputJournal(), (Journal{"back button key", "back key"}));
    inputJournal().clear();
    EXPECT_TRUE(controller.dispatchKeyUp(key(UKeyCode::kShiftKey)));
    EXPECT_EQ(inputJournal(), (Journal{"back button key up", "back key up"}));
}

TEST_F(InputRouting, HoverEntersAndLeavesTheViewUnderTheMouse) {
    backButton->takesHover = true;
    controller.trackHover(UPoint(20, 20));
    EXPECT_EQ(controller.getHoverView(), backButton);
    EXPECT_EQ(inputJournal(), (Journal{"back enter", "back button enter"}));
    inputJournal().clear();
    controller.trackHover(UPoint(150, 150));
    EXPECT_EQ(controller.getHoverView(), nullptr);
    EXPECT_EQ(inputJournal(), (Journal{"back button leave", "back enter"}));
}

TEST_F(InputRouting, AViewRefusingToLeaveKeepsTheHoverOnlyWhileItTakesTheMoves) {
    backButton->takesHover = true;
    backButton->leaves = false;
    backButton->takesMoves = true;
    controller.trackHover(UPoint(20, 20));
    controller.trackHover(UPoint(150, 150));
    EXPECT_EQ(controller.getHoverView(), backButton);
    backButton->takesMoves = false;
    controller.trackHover(UPoint(150, 151));
    EXPECT_EQ(controller.getHoverView(), nullptr);
}

TEST_F(InputRouting, NoHoverWhileInputIsSuspendedOrBusy) {
    backButton->takesHover = true;
    controller.setBusy(true);
    controller.trackHover(UPoint(20, 20));
    EXPECT_EQ(controller.getHoverView(), nullptr);
    controller.setBusy(false);
    controller.setInputSuspended(true);
    plat::ui::setHeadlessMouse({20, 20}, 0);
    controller.trackHover(UPoint(20, 20));
    EXPECT_EQ(controller.getHoverView(), nullptr);
    controller.setInputSuspended(false);  // tracks at once where the mouse is
    EXPECT_EQ(controller.getHoverView(), backButton);
}

}  // namespace
