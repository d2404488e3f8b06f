// The event glue: the shared idle timer and its use count, the key records
// the controller receives, and the routing of wheel turns.
#include "base/fmessage.h"
#include "platform/testkit/inputinjection.h"
#include "platform/testkit/manualclock.h"
#include "values/ucontroller.h"
#include "values/uview.h"
#include "windows/eventpump.h"
#include "windows/ucarboneventhandler.h"
#include "windows/uwindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ui::Key;
using plat::ui::Modifiers;
using KeyStroke = UKeyCode;

class IdleCounter : public CmObject {
public:
    int32 receiveMessage(FMessage* message) override {
        if (message && message->hasId("Idle")) ++calls;
        return 0;
    }
    int calls = 0;
};

class EventGlue : public testing::Test {
protected:
    void SetUp() override {
        glue->setKeyReceiver([this](const UKeyCode& key, bool down) {
            received.push_back({key, down});
            return true;
        });
    }
    void TearDown() override {
        glue->setKeyReceiver(nullptr);
        glue->setModalPopup(nullptr);
    }

    // Moves the clock in steps of 10 ms over the span, firing due timers.
    void runFor(int32 ms) {
        for (int32 passed = 0; passed < ms; passed += 10) {
            clock.advanceMs(10);
            plat::ui::next(0);
        }
    }

    ManualClock clock;
    UController controller{0};
    UCarbonEventHandler* glue = UCarbonEventHandler::instance();
    std::vector<std::pair<KeyStroke, bool>> received;
};

TEST_F(EventGlue, TheMainLoopTakesOneTimerUseAndNestedLoopsAddTheirs) {
    IdleCounter counter;
    controller.addIdleHandler(&counter);
    EXPECT_EQ(glue->getTimerUseCount(), 0);
    dispatchNextEvent();
    dispatchNextEvent();
    EXPECT_EQ(glue->getTimerUseCount(), 1) << "the main loop's use is taken once";

    runFor(400);
    EXPECT_EQ(counter.calls, 10) << "one idle pass every 40 ms";

    // A nested loop (an alert, menu tracking) holds its own use.
    glue->addTimerUser();
    EXPECT_EQ(glue->getTimerUseCount(), 2);
    runFor(200);
    glue->removeTimerUser();
    EXPECT_EQ(glue->getTimerUseCount(), 1);
    EXPECT_EQ(counter.calls, 15) << "idle passes go on inside the nested loop";

    // Menu tracking brackets itself through the platform's events.
    injectEvent(plat::ui::EventClass::Menu, plat::ui::kMenuTrackingBegan);
    dispatchNextEvent();
    EXPECT_EQ(glue->getTimerUseCount(), 2);
    injectEvent(plat::ui::EventClass::Menu, plat::ui::kMenuTrackingEnded);
    dispatchNextEvent();
    EXPECT_EQ(glue->getTimerUseCount(), 1);

    removeEventPumpHandlers();
    EXPECT_EQ(glue->getTimerUseCount(), 0);
    EXPECT_FALSE(glue->hasIdleTimer());
    runFor(200);
    EXPECT_EQ(counter.calls, 15) << "no timer after the handlers went";
    controller.removeIdleHandler(&counter);
}

TEST_F(EventGlue, KeysReachTheControllerAsKeyRecords) {
    const Modifiers none;
    const Modifiers ctrl{.primary = true};
    const Modifiers super{.super = true};
    struct Case {
        const char* name;
        plat::ui::KeyEventKind kind;
        Key key;
        char32_t typed;
        Modifiers mods;
        KeyStroke expected;
    };
    const Case cases[] = {
        {"letter", plat::ui::kKeyDown, Key::A, U'a', none, {'a', 145, 0}},
        {"Ctrl+A is command-A", plat::ui::kKeyDown, Key::A, 1, ctrl, {'a', 145, 4}},
        {"Super+A is control-A", plat::ui::kKeyDown, Key::A, U'a', super, {'a', 145, 8}},
        {"digit", plat::ui::kKeyDown, Key::Digit9, U'9', none, {'9', 137, 0}},
        {"Z", plat::ui::kKeyDown, Key::Z, U'Z', Modifiers{.shift = true}, {'Z', 170, 1}},
        {"F1", plat::ui::kKeyDown, Key::F1, 0, none, {0, 40, 0}},
        {"F12", plat::ui::kKeyDown, Key::F12, 0, none, {0, 51, 0}},
        {"keypad Enter", plat::ui::kKeyDown, Key::KeypadEnter, U'\r', none, {0, 19, 0}},
        {"forward delete", plat::ui::kKeyDown, Key::Delete, 0, none, {0, 22, 0}},
        {"keypad =", plat::ui::kKeyDown, Key::KeypadEquals, U'=', none, {0, 57, 0}},
        {"space", plat::ui::kKeyDown, Key::Space, U' ', none, {0, 7, 0}},
        {"punctuation has no virtual key", plat::ui::kKeyDown, Key::Comma, U',', none, {',', 0, 0}},
        {"repeat is a key down", plat::ui::kKeyRepeat, Key::B, U'b', none, {'b', 146, 0}},
    };
    for (const Case& c : cases) {
        received.clear();
        injectKey(c.kind, c.key, c.typed, c.mods);
        dispatchNextEvent();
        ASSERT_EQ(received.size(), 1u) << c.name;
        EXPECT_EQ(received[0].first, c.expected) << c.name;
        EXPECT_TRUE(received[0].second) << c.name;
    }

    received.clear();
    injectKey(plat::ui::kKeyUp, Key::A, U'a');
    dispatchNextEvent();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].second) << "a release is a key up";

    received.clear();
    injectKey(plat::ui::kKeyDown, Key::Other, 0);
    injectKey(plat::ui::kKeyDown, Key::Other, U'é' + 0x1000);
    dispatchNextEvent();
    dispatchNextEvent();
    EXPECT_TRUE(received.empty()) << "a key that translates to nothing is not delivered";
}

TEST_F(EventGlue, ModifierChangesAloneGiveTheirOwnKeys) {
    const auto change = [](Modifiers mods) {
        injectKey(plat::ui::kModifiersChanged, Key::None, 0, mods);
        dispatchNextEvent();
    };
    change(Modifiers{.shift = true});
    change(Modifiers{});
    change(Modifiers{.primary = true, .alt = true});
    change(Modifiers{.primary = true, .super = true});
    const std::vector<std::pair<KeyStroke, bool>> expected{
        {{0, 54, 1}, true},  {{0, 54, 0}, false},  // shift alone: down, up
        {{0, 56, 6}, true},  {{0, 55, 6}, true},   // option, then command
        {{0, 56, 12}, false},                      // option up; control makes no key
    };
    EXPECT_EQ(received, expected);
}

TEST(EventGlueMouse, ButtonsMapToTheProgramsBits) {
    const Modifiers none;
    EXPECT_EQ(UCarbonEventHandler::mapButtons(plat::ui::kLeftButton, none), 1);
    EXPECT_EQ(UCarbonEventHandler::mapButtons(plat::ui::kMiddleButton, none), 2);
    EXPECT_EQ(UCarbonEventHandler::mapButtons(plat::ui::kRightButton, none), 4);
    EXPECT_EQ(UCarbonEventHandler::mapButtons(plat::ui::kLeftButton, Modifiers{.super = true}), 4)
        << "a Super-click is a right click";
    EXPECT_EQ(UCarbonEventHandler::mapButtons(plat::ui::kLeftButton | plat::ui::kRightButton, none), 5);
}

// A view that records the wheel messages it is offered.
class WheelView : public UView {
public:
    WheelView(const char* name, const URect& frame, std::vector<std::string>& journal, int32 answer = 0)
        : UView(frame, name), journal(journal), answer(answer) {}
    int32 receiveMessage(FMessage* message) override {
        if (!message || !message->hasId("Wheel")) return 0;
        journal.push_back(std::string(getTitle()) + " " + std::to_string(message->intValue("Distance")) + "/" +
                          std::to_string(message->intValue("Axis")));
        return answer;
    }
    const char* getClassName() const override { return isScroll ? "UScrollView" : "UView"; }
    bool isTypeOf(const char* name) const override {
        return (isScroll && std::string(name) == "UScrollView") || UView::isTypeOf(name);
    }
    bool isScroll = false;

private:
    std::vector<std::string>& journal;
    int32 answer;
};

TEST_F(EventGlue, WheelTurnsGoToTheFocusViewThenInnermostOutwards) {
    std::vector<std::string> journal;
    auto* window = new UWindow(URect(100, 100, 400, 400), 0, "w");
    window->show();
    auto* outer = new WheelView("outer", URect(0, 0, 200, 200), journal);
    outer->isScroll = true;
    auto* inner = new WheelView("inner", URect(10, 10, 100, 100), journal);
    outer->addView(inner);
    window->addView(outer);

    injectWheel({120, 120}, 3);
    dispatchNextEvent();
    EXPECT_EQ(journal, (std::vector<std::string>{"inner 3/1", "outer 3/1"})) << "vertical: innermost outwards";

    journal.clear();
    injectWheel({120, 120}, 3, true);
    dispatchNextEvent();
    EXPECT_EQ(journal, (std::vector<std::string>{"outer -3/2", "inner -3/2", "outer -3/2"}))
        << "horizontal: scroll views first, the distance negated";

    journal.clear();
    // Focus lives in a window; this one is not under the pointer.
    auto* focusWindow = new UWindow(URect(600, 600, 700, 700), 0, "focus");
    auto* focus = new WheelView("focus", URect(0, 0, 10, 10), journal, 1);
    focusWindow->addView(focus);
    controller.setFocusView(focus);
    injectWheel({120, 120}, 1);
    dispatchNextEvent();
    EXPECT_EQ(journal, (std::vector<std::string>{"focus 1/1"}));
    controller.clearFocusView();
    focusWindow->close();

    journal.clear();
    UWindow popup(URect(500, 500, 600, 600), 0, "popup");
    glue->setModalPopup(&popup);
    injectWheel({120, 120}, 1);
    dispatchNextEvent();
    EXPECT_TRUE(journal.empty()) << "another window is left alone while a pop-up runs its loop";
    window->close();
}

}  // namespace
