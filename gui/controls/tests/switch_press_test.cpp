#include "controls/ukeycode.h"
#include "controls/uswitch.h"
#include "gesturecontroller.h"
#include "storage/uieventcollection.h"
#include "testsupport/recordingtarget.h"
#include "values/uintvalue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using S = USwitchBase;
using Log = std::vector<std::string>;

constexpr uint32_t kLeft = plat::ui::kLeftButton;

// A target that also writes down the UI time of each change.
class TimedTarget : public RecordingTarget {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(TimedTarget, RecordingTarget)

public:
    void update(CmObject* sender, int32 code) override {
        RecordingTarget::update(sender, code);
        if (code == UValue::kChanged) times.push_back(UController::getSystemTime());
    }
    std::vector<int32> times;
};

class SwitchPress : public testing::Test {
protected:
    ~SwitchPress() override { holdMouse({0, 0}, 0); }

    // A 20 × 20 switch without a strip over a two-state value told to target.
    USwitch* makeSwitch(int32 style, UValue* value = nullptr) {
        USwitch* sw = new USwitch(URect(0, 0, 20, 20), value, nullptr, style);
        sw->setTarget(&target, 0);
        return sw;
    }
    // Pressed at (5, 5), moved to (x, y) and released there after 50 ms.
    bool pressAndRelease(USwitch* sw, int32 x, int32 y) {
        controller.play({{0, 5, 5, kLeft}, {30, x, y, kLeft}, {50, x, y, 0}});
        return sw->onMouseDown(UPoint(5, 5));
    }

    ManualClock clock{1000};
    GestureController controller{clock};
    TimedTarget target;
};

}  // namespace

TEST_F(SwitchPress, EachModeInsideOutsideAndReturn) {
    struct Case {
        const char* name;
        int32 style;
        Log inside, outside, returnKey;
    };
    const Log none;
    const Log upDown = {"update 0 1", "update 0 0"};
    const Log up = {"update 0 1"};
    const Log down = {"update 0 0"};
    const Log notify = {"Switch Mouse Down"};
    const Case cases[] = {
        {"push", S::kPush, upDown, none, upDown},
        {"onoff", S::kOnOff, up, none, up},
        {"on", S::kOn, up, none, upDown},
        {"off acts at the press", S::kOff, down, down, none},
        {"button returns silently", S::kButton, up, none, up},
        {"menu chooses nothing", S::kMenu, none, none, none},
        {"commandmenu chooses nothing", S::kCommandMenu, none, none, none},
        {"repeat is not tracked", S::kRepeat, upDown, upDown, upDown},
        {"multiple on two states", S::kMultiple, upDown, none, none},
        {"notify", S::kNotify, notify, notify, notify},
        {"push immediate", S::kPush | S::kImmediate, upDown, upDown, upDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int variant = 0; variant < 3; ++variant) {
            USwitch* sw = makeSwitch(c.style);
            target.log.clear();
            bool handled = true;
            if (variant == 2)
                handled = sw->onKeyDown(UKeyCode{0, UKeyCode::kReturn, 0});
            else
                handled = variant == 0 ? pressAndRelease(sw, 6, 6) : pressAndRelease(sw, 60, 60);
            EXPECT_TRUE(handled);
            EXPECT_EQ(target.log, variant == 0 ? c.inside : variant == 1 ? c.outside : c.returnKey) << variant;
            EXPECT_EQ(sw->getFlags() & UView::kHighlighted, 0u);
            sw->release();
        }
    }
}

TEST_F(SwitchPress, ButtonEndsAtTheMinimumWithoutTellingTheTarget) {
    USwitch* sw = makeSwitch(S::kButton);
    pressAndRelease(sw, 5, 5);
    EXPECT_EQ(sw->getIntValue(), 0);
    EXPECT_EQ(target.log, Log{"update 0 1"});
    sw->release();
}

TEST_F(SwitchPress, PushStepsThroughThreeOrMoreValuesAndWraps) {
    UIntValue* value = new UIntValue(0, 3);
    USwitch* sw = makeSwitch(S::kPush, value);
    for (int click = 0; click < 4; ++click) pressAndRelease(sw, 5, 5);
    EXPECT_EQ(target.log, (Log{"update 0 1", "update 0 2", "update 0 3", "update 0 0"}));
    sw->release();
    value->release();
}

TEST_F(SwitchPress, RepeatStepsAfterAboutTwoThirdsOfASecondThenEverySixtySeventhMs) {
    USwitch* sw = makeSwitch(S::kRepeat);
    controller.play({{0, 5, 5, kLeft}, {1000, 5, 5, 0}});
    const int32 start = UController::getSystemTime();
    sw->onMouseDown(UPoint(5, 5));
    ASSERT_GE(target.times.size(), 5u);
    EXPECT_EQ(target.times.front(), start);
    EXPECT_NEAR(target.times[1] - start, 667, 10);
    for (size_t i = 2; i + 1 < target.times.size(); ++i) EXPECT_NEAR(target.times[i] - target.times[i - 1], 67, 10) << i;
    // Steps at 0 and 667 ms, then five more up to 1 s, then the release.
    EXPECT_EQ(target.count("update 0 1"), 7);
    EXPECT_EQ(target.log.back(), "update 0 0");
    sw->release();
}

TEST_F(SwitchPress, ReturnHoldsTheOnModeFor130Ms) {
    USwitch* sw = makeSwitch(S::kOn);
    sw->onKeyDown(UKeyCode{0, UKeyCode::kReturn, 0});
    ASSERT_EQ(target.times.size(), 2u);
    EXPECT_NEAR(target.times[1] - target.times[0], 130, 17);
    sw->release();
}

TEST_F(SwitchPress, OptionsAndRefusals) {
    // modifiedclick without a key is not handled; clickthrough acts and answers false.
    USwitch* modified = makeSwitch(S::kOnOff | S::kModifiedClick);
    EXPECT_FALSE(pressAndRelease(modified, 5, 5));
    controller.setKeyModifiers(UKeyCode::kShift);
    EXPECT_TRUE(pressAndRelease(modified, 5, 5));
    controller.setKeyModifiers(0);
    EXPECT_EQ(modified->getIntValue(), 1);
    modified->release();

    USwitch* through = makeSwitch(S::kOnOff | S::kClickThrough);
    EXPECT_FALSE(pressAndRelease(through, 60, 60));
    EXPECT_EQ(through->getIntValue(), 1);
    through->release();

    // A disabled value swallows presses and keys; other keys are not taken.
    USwitch* disabled = makeSwitch(S::kOnOff);
    disabled->getValue()->setEnabled(false);
    target.log.clear();
    EXPECT_TRUE(pressAndRelease(disabled, 5, 5));
    EXPECT_TRUE(disabled->onKeyDown(UKeyCode{0, UKeyCode::kReturn, 0}));
    EXPECT_FALSE(disabled->onKeyDown(UKeyCode{' ', UKeyCode::kSpace, 0}));
    EXPECT_TRUE(target.log.empty());
    disabled->release();

    // The wheel never moves a switch.
    USwitch* wheel = makeSwitch(S::kOnOff);
    FMessage message("Wheel");
    message.putInt("Distance", 1);
    EXPECT_EQ(wheel->receiveMessage(&message), 0);
    wheel->release();
}

TEST_F(SwitchPress, EditBracketsSurroundTheChangeAndSkipTracking) {
    UValue* value = new UValue;
    value->setGestureMode(true);
    value->setTarget(&target, 0, false);
    USwitch* sw = new USwitch(URect(0, 0, 20, 20), value, nullptr, S::kOnOff);
    // Released outside: without tracking the press acts all the same.
    pressAndRelease(sw, 60, 60);
    EXPECT_EQ(sw->getIntValue(), 1);
    sw->release();
    value->release();
}

TEST_F(SwitchPress, SwitchEventsAndActionsFollowTheValue) {
    static Log performed;
    USwitchBase::setActionPerformer([](const char* category, const char* name) {
        performed.push_back(std::string(category) + "/" + name);
        return int32(1);
    });
    USwitch* sw = makeSwitch(S::kOnOff | S::kAction);
    sw->setAction("Transport", "Record");
    RecordingTarget events;
    UIEventCollection::instance()->setHandler(sw, &events);
    pressAndRelease(sw, 5, 5);
    pressAndRelease(sw, 5, 5);
    // The Return key fires no event.
    sw->onKeyDown(UKeyCode{0, UKeyCode::kReturn, 0});
    UIEventCollection::instance()->forget(sw);
    EXPECT_EQ(events.log, (Log{"onSwitchon", "onSwitchoff"}));
    // Every change the value reports performs the action, the program's too.
    performed.clear();
    sw->update(sw->getValue(), UValue::kChanged);
    sw->update(sw->getValue(), UValue::kChanged);
    EXPECT_EQ(performed, (Log{"Transport/Record", "Transport/Record"}));
    sw->setStyle(S::kOnOff);
    sw->update(sw->getValue(), UValue::kChanged);
    EXPECT_EQ(performed.size(), 2u);
    USwitchBase::setActionPerformer(nullptr);
    sw->release();
}
