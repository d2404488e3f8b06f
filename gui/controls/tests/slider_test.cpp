#include "base/fmessage.h"
#include "controls/ukeycode.h"
#include "controls/uslider.h"
#include "drawing/uscheme.h"
#include "gesturecontroller.h"
#include "testsupport/recordingtarget.h"
#include "values/uintvalue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using S = USlider;
constexpr uint32_t kLeft = plat::ui::kLeftButton;
constexpr int32 kReversedKind = 0x4;

class Slider : public testing::Test {
protected:
    ~Slider() override { holdMouse({0, 0}, 0); }

    // A slider over a fresh value min..max at current, told to target.
    S* make(const URect& size, int32 style, int32 min, int32 max, int32 current) {
        UIntValue* value = new UIntValue(min, max);
        value->setIntValue(current);
        value->setTarget(&target, 0, false);
        S* slider = new S(size, style, value);
        value->release();
        return slider;
    }
    int32 handleStart(S* slider) {
        URect handle;
        slider->getHandleRect(handle, slider->getValue()->getNormalized(), nullptr);
        return slider->isVertical() ? handle.top : handle.left;
    }

    ManualClock clock{1000};
    GestureController controller{clock};
    RecordingTarget target;
};

}  // namespace

TEST_F(Slider, Geometry) {
    struct Case {
        const char* name;
        URect size;
        int32 style, kind;
        float position;
        int32 handle, travel, start;
    };
    const Case cases[] = {
        {"horizontal default", URect(0, 0, 100, 20), 0, 2, 0.5f, 16, 84, 42},
        {"ramp with arrows", URect(0, 0, 100, 20), S::kRamp | S::kHorizontalSmall, 2, 0.0f, 10, 66, 12},
        {"vertical: maximum at the top", URect(0, 0, 20, 100), S::kVertical, 2, 1.0f, 16, 84, 0},
        {"vertical reversed style", URect(0, 0, 20, 100), S::kVerticalSmallReversed, 2, 1.0f, 10, 90, 90},
        {"reversed kind", URect(0, 0, 20, 100), S::kVertical, 2 | kReversedKind, 1.0f, 16, 84, 84},
        {"both reversals count once", URect(0, 0, 20, 100), S::kVerticalSmallReversed, 2 | kReversedKind, 1.0f, 10,
         90, 90},
        {"no-reverse ignores the kind", URect(0, 0, 20, 100), S::kVertical | S::kNoReverse, 2 | kReversedKind, 1.0f,
         16, 84, 0},
        {"horizontal reversed", URect(0, 0, 100, 20), S::kHorizontalSmallReversed, 2, 1.0f, 10, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S* slider = make(c.size, c.style, 0, 100, 0);
        slider->getValue()->setKind(c.kind);
        URect handle;
        int32 travel = 0;
        slider->getHandleRect(handle, c.position, &travel);
        EXPECT_EQ(slider->getHandleSize(), c.handle);
        EXPECT_EQ(travel, c.travel);
        EXPECT_EQ(slider->isVertical() ? handle.top : handle.left, c.start);
        slider->release();
    }
    // Narrower than its handle: no travel, and a point keeps the position.
    S* narrow = make(URect(0, 0, 10, 20), 0, 0, 100, 30);
    EXPECT_FLOAT_EQ(narrow->pointToNormalized(UPoint(5, 5), -6, false, 0.3f, 7), 0.3f);
    narrow->release();
}

TEST_F(Slider, ClickModes) {
    struct Case {
        const char* name;
        URect size;
        int32 style, modifiers;
        int32 pressAt, moveTo;  // along the track
        int32 handleStart;      // where the handle ends
    };
    const Case cases[] = {
        {"jump: the edge 7 px left of the pointer", URect(0, 0, 100, 20), S::kJump, 0, 46, 46, 39},
        {"jump then drag", URect(0, 0, 100, 20), S::kJump, 0, 46, 56, 49},
        {"jump vertical: 8 px above", URect(0, 0, 20, 100), S::kJump | S::kVertical, 0, 60, 60, 52},
        {"touch off the handle does nothing", URect(0, 0, 100, 20), S::kTouch, 0, 46, 56, 0},
        {"touch with Alt jumps", URect(0, 0, 100, 20), S::kTouch, UKeyCode::kOption, 46, 46, 39},
        {"touch on the handle drags", URect(0, 0, 100, 20), S::kTouch, 0, 5, 25, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One value unit per pixel of travel; the handle starts at the minimum end.
        const bool vertical = c.style & S::kVertical;
        S* slider = make(c.size, c.style, 0, 84, vertical ? 84 : 0);
        controller.setKeyModifiers(c.modifiers);
        auto at = [&](int32 along) { return vertical ? UPoint(10, along) : UPoint(along, 10); };
        const UPoint press = at(c.pressAt), move = at(c.moveTo);
        controller.play({{0, press.x, press.y, kLeft}, {30, move.x, move.y, kLeft}, {60, move.x, move.y, 0}});
        EXPECT_TRUE(slider->onMouseDown(press));
        EXPECT_EQ(handleStart(slider), c.handleStart);
        controller.setKeyModifiers(0);
        slider->release();
    }
}

TEST_F(Slider, RelativeModeFollowsTheMovementWithoutJumping) {
    S::defaultClickMode = S::kRelativeMode;
    S* slider = make(URect(0, 0, 100, 20), 0, 0, 84, 20);
    controller.play({{0, 60, 10, kLeft}, {30, 70, 10, kLeft}, {60, 70, 10, 0}});
    slider->onMouseDown(UPoint(60, 10));
    S::defaultClickMode = S::kJumpMode;
    EXPECT_NEAR(handleStart(slider), 30, 1);
    slider->release();
}

TEST_F(Slider, RampWalksTowardsThePointerAndStopsThere) {
    S* slider = make(URect(0, 0, 100, 20), S::kRamp, 0, 100, 50);
    std::vector<int32> times;
    struct Timed : RecordingTarget {
        explicit Timed(std::vector<int32>& times) : times(times) {}
        void update(CmObject* sender, int32 code) override {
            RecordingTarget::update(sender, code);
            times.push_back(UController::getSystemTime());
        }
        std::vector<int32>& times;
    } timed(times);
    slider->setTarget(&timed, 0);
    // Pressed at 40, left of the handle (42..58), and held for two seconds.
    controller.play({{0, 40, 10, kLeft}, {2000, 40, 10, 0}});
    const int32 start = UController::getSystemTime();
    slider->onMouseDown(UPoint(40, 10));
    ASSERT_GE(times.size(), 3u);
    EXPECT_EQ(times[0], start);
    EXPECT_NEAR(times[1] - times[0], 510, 10);
    EXPECT_NEAR(times[2] - times[1], 60, 10);
    // The handle stopped once its grab point reached the pointer, long before the release.
    EXPECT_EQ(slider->getIntValue(), 40);
    EXPECT_LT(times.back() - start, 2000);
    // Reversed, the same press steps the value up.
    slider->getValue()->setKind(2 | kReversedKind);
    slider->getValue()->setIntValue(50);
    controller.play({{0, 40, 10, kLeft}, {100, 40, 10, 0}});
    slider->onMouseDown(UPoint(40, 10));
    EXPECT_EQ(slider->getIntValue(), 51);
    slider->release();
}

TEST_F(Slider, ShiftDragsFineAndTheDefaultCatches) {
    S* slider = make(URect(0, 0, 100, 20), S::kJump, 0, 840, 0);
    // On the handle (0..16): grab 5; moving 50 px with shift moves a tenth.
    controller.setKeyModifiers(UKeyCode::kShift);
    controller.play({{0, 5, 10, kLeft}, {30, 55, 10, kLeft}, {60, 55, 10, 0}});
    slider->onMouseDown(UPoint(5, 10));
    controller.setKeyModifiers(0);
    EXPECT_EQ(slider->getIntValue(), 50);
    slider->release();

    // 84 px for 1000 units: the default 503 lies between the pixels 47 and 48
    // (grab 5: positions 0.500 and 0.512) and is caught there.
    UIntDefValue* value = new UIntDefValue(0, 1000, 503);
    S* snapping = new S(URect(0, 0, 100, 20), S::kJump, value);
    controller.play({{0, 5, 10, kLeft}, {20, 47, 10, kLeft}, {40, 60, 10, kLeft}, {60, 60, 10, 0}});
    int32 seen = -1;
    struct Watch : RecordingTarget {
        explicit Watch(int32& seen) : seen(seen) {}
        void update(CmObject* sender, int32 code) override {
            if (static_cast<UValue*>(sender)->getIntValue() == 503) seen = 503;
            RecordingTarget::update(sender, code);
        }
        int32& seen;
    } watch(seen);
    value->setTarget(&watch, 0, false);
    snapping->onMouseDown(UPoint(5, 10));
    EXPECT_EQ(seen, 503);
    snapping->release();
    value->release();
}

TEST_F(Slider, KeysAndWheel) {
    struct Case {
        const char* name;
        uint8 key, modifiers;
        int32 start;
        bool handled;
        int32 result;
    };
    const Case cases[] = {
        {"PgUp at 95", UKeyCode::kPageUp, 0, 95, true, 100},
        {"PgDown", UKeyCode::kPageDown, 0, 50, true, 40},
        {"Right", UKeyCode::kRightArrow, 0, 50, true, 51},
        {"Down", UKeyCode::kDownArrow, 0, 50, true, 49},
        {"Home is the maximum", UKeyCode::kHome, 0, 50, true, 100},
        {"End is the minimum", UKeyCode::kEnd, 0, 50, true, 0},
        {"Space resets", UKeyCode::kSpace, 0, 50, true, 25},
        {"Shift+Right", UKeyCode::kRightArrow, UKeyCode::kShift, 50, false, 50},
        {"Tab", UKeyCode::kTab, 0, 50, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIntDefValue* value = new UIntDefValue(0, 100, 25);
        value->setIntValue(c.start);
        S* slider = new S(URect(0, 0, 100, 20), 0, value);
        slider->setWantsFocus(true);
        EXPECT_EQ(slider->onKeyDown(UKeyCode(0, c.key, c.modifiers)), c.handled);
        EXPECT_EQ(value->getIntValue(), c.result);
        slider->release();
        value->release();
    }
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        S* slider = make(vertical ? URect(0, 0, 20, 100) : URect(0, 0, 100, 20), vertical ? S::kVertical : 0, 0, 100,
                         50);
        FMessage wheel("Wheel");
        wheel.putInt("Distance", 1);
        wheel.putInt("Axis", 2);
        EXPECT_EQ(slider->receiveMessage(&wheel), 1);
        EXPECT_EQ(slider->getIntValue() != 50, !vertical);
        slider->release();
    }
}

TEST_F(Slider, DisabledAndMouseTransparentPresses) {
    S* disabled = make(URect(0, 0, 100, 20), S::kJump, 0, 84, 0);
    disabled->getValue()->setEnabled(false);
    controller.play({{0, 50, 10, kLeft}, {30, 50, 10, 0}});
    EXPECT_TRUE(disabled->onMouseDown(UPoint(50, 10)));
    EXPECT_EQ(disabled->getIntValue(), 0);
    EXPECT_TRUE(disabled->onKeyDown(UKeyCode(0, UKeyCode::kUpArrow, 0)));
    disabled->release();

    S* passing = make(URect(0, 0, 100, 20), S::kJump | S::kMouseTransparent, 0, 84, 0);
    controller.play({{0, 50, 10, kLeft}, {30, 50, 10, 0}});
    EXPECT_FALSE(passing->onMouseDown(UPoint(50, 10)));
    EXPECT_EQ(passing->getIntValue(), 0);
    passing->release();
}

TEST_F(Slider, TheLookMakesStandardSliders) {
    UScheme look;
    ASSERT_TRUE(USlider::registerStandardControl());
    UIntValue* value = new UIntValue(0, 10);
    UControl* made = look.createStandardControl(5, URect(0, 0, 100, 20), S::kJump, value, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isTypeOf("USlider"));
    EXPECT_EQ(static_cast<S*>(made)->getStyle(), S::kJump);
    made->release();
    value->release();
}
