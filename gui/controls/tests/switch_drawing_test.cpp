#include "controls/ublinkswitch.h"
#include "controls/ucustomswitch.h"
#include "controls/uiconswitch.h"
#include "controls/utransparentbutton.h"
#include "base/fmessage.h"
#include "drawing/tests/recordingdevice.h"
#include "drawing/udibitmap.h"
#include "drawing/uscheme.h"
#include "gesturecontroller.h"
#include "values/uintvalue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using S = USwitchBase;

// A strip 20 wide with rows frames of 10 pixels.
UDIBitmap* strip(int32 rows) { return new UDIBitmap(UPoint(20, rows * 10), 32); }

// The calls of one draw of the view onto a recording device.
std::vector<std::string> drawn(UView* view) {
    RecordingDevice device;
    view->setDrawDevice(&device);
    view->draw(URect(0, 0, 1000, 1000));
    view->setDrawDevice(nullptr);
    std::vector<std::string> calls;
    for (const std::string& call : device.calls)
        if (call != "beginDraw" && call != "endDraw" && call.rfind("transform", 0) != 0 &&
            call.rfind("setClipRect", 0) != 0)
            calls.push_back(call);
    return calls;
}

std::string stripFrame(int32 index) {
    return "drawBitmap 0 0 20 10 from 0 " + std::to_string(index * 10) + " 20 " + std::to_string(index * 10 + 10);
}

class SwitchDrawing : public testing::Test {
protected:
    SwitchDrawing() { UScheme::defaultScheme = &look; }
    ~SwitchDrawing() override { UScheme::defaultScheme = nullptr; }

    UScheme look;
    ManualClock clock{1000};
    GestureController controller{clock};
};

}  // namespace

TEST_F(SwitchDrawing, FrameIndexFromModeValueAndLook) {
    struct Case {
        const char* name;
        int32 style, valueMax, value;
        uint32 viewFlags;
        bool enabled;
        int32 rows;  // frames in the strip
        int32 frame;
    };
    constexpr uint32 kPressed = UView::kHighlighted;
    constexpr uint32 kOver = UView::kStateBit14;
    const Case cases[] = {
        {"push normal", S::kPush, 1, 0, 0, true, 2, 0},
        {"push pressed", S::kPush, 1, 0, kPressed, true, 2, 1},
        {"push rollover over", S::kPush | S::kRollover, 1, 0, kOver, true, 3, 2},
        {"push without rollover ignores over", S::kPush, 1, 0, kOver, true, 2, 0},
        {"push toggle lit", S::kPush | S::kToggle, 1, 1, 0, true, 2, 1},
        {"off lit", S::kOff, 1, 1, 0, true, 2, 1},
        {"onoff off", S::kOnOff, 1, 0, 0, true, 4, 0},
        {"onoff on pressed", S::kOnOff, 1, 1, kPressed, true, 4, 3},
        {"onoff on over with rollover", S::kOnOff | S::kRollover, 1, 1, kOver, true, 6, 5},
        {"menu lit", S::kMenu, 1, 1, 0, true, 4, 1},
        {"disabled onoff on", S::kOnOff, 1, 1, 0, false, 4, 0},
        {"multiple 2", S::kMultiple, 3, 2, 0, true, 6, 4},
        {"multiple 2 rollover pressed", S::kMultiple | S::kRollover, 3, 2, kPressed, true, 9, 7},
        {"multiple at its maximum shows the last row", S::kMultiple, 3, 3, 0, true, 6, 4},
        {"multiple with maximum 0", S::kMultiple, 0, 0, 0, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIntValue* value = new UIntValue(0, c.valueMax);
        value->setIntValue(c.value);
        value->setEnabled(c.enabled);
        UDIBitmap* bitmap = strip(c.rows);
        USwitch* sw = new USwitch(URect(0, 0, 1, 1), value, bitmap, c.style);
        if (c.viewFlags & kPressed) sw->setHighlight(true);
        if (c.viewFlags & kOver) sw->setStateBit14(true);
        EXPECT_EQ(sw->getFrameHeight(), 10);
        EXPECT_EQ(sw->getFrameIndex(), c.frame);
        const auto calls = drawn(sw);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), stripFrame(c.frame));
        sw->release();
        bitmap->release();
        value->release();
    }
}

TEST_F(SwitchDrawing, MultipleStepsThroughItsRangeAndNeverReadsBelowTheStrip) {
    UIntValue* value = new UIntValue(0, 3);
    UDIBitmap* bitmap = strip(6);
    USwitch* sw = new USwitch(URect(), value, bitmap, S::kMultiple);
    std::vector<int32> frames;
    for (int32 v : {1, 2, 3, 0}) {
        value->setIntValue(v);
        frames.push_back(sw->getFrameIndex());
        for (const std::string& call : drawn(sw)) EXPECT_EQ(call, stripFrame(sw->getFrameIndex()));
    }
    EXPECT_EQ(frames, (std::vector<int32>{2, 4, 4, 0}));
    sw->release();
    bitmap->release();
    value->release();
}

TEST_F(SwitchDrawing, ShapedSwitchIgnoresTransparentPixels) {
    // Two frames 20 × 10; the left half of each is transparent.
    UDIBitmap* bitmap = strip(2);
    for (int32 y = 0; y < 20; ++y)
        for (int32 x = 10; x < 20; ++x) bitmap->getRow(y)[x] = 0xFF808080u;
    bitmap->setAlpha(0);
    for (int32 y = 0; y < 20; ++y)
        for (int32 x = 10; x < 20; ++x) bitmap->getRow(y)[x] = 0xFF808080u;
    USwitch* sw = new USwitch(URect(), bitmap, S::kOnOff | S::kShaped | S::kRollover | S::kImmediate);
    ASSERT_TRUE(sw->usesShapedHitTest());
    EXPECT_FALSE(sw->onMouseDown(UPoint(2, 2)));
    EXPECT_EQ(sw->getIntValue(), 0);
    EXPECT_TRUE(sw->onMouseDown(UPoint(15, 2)));
    EXPECT_EQ(sw->getIntValue(), 1);
    // Hover: entering on a clear pixel is refused, moving onto one clears the look.
    EXPECT_FALSE(sw->onMouseEnter(UPoint(2, 2)));
    EXPECT_TRUE(sw->onMouseEnter(UPoint(15, 2)));
    EXPECT_NE(sw->getFlags() & UView::kStateBit14, 0u);
    EXPECT_FALSE(sw->onMouseMove(UPoint(3, 3)));
    EXPECT_EQ(sw->getFlags() & UView::kStateBit14, 0u);
    // Points off the pixels are not read and count as transparent.
    for (UPoint outside : {UPoint(-1, 0), UPoint(20, 0), UPoint(0, -30), UPoint(15, 1000)})
        EXPECT_FALSE(sw->isOpaqueAt(outside));
    sw->release();
    bitmap->release();
}

TEST_F(SwitchDrawing, BlinkSwitchBlinksWhileOnAndTheBlinkValueIsAtItsMinimum) {
    UValue* value = new UValue;
    UIntValue* blink = new UIntValue(0, 1);
    UDIBitmap* bitmap = strip(4);
    UBlinkSwitch* sw = new UBlinkSwitch(URect(), bitmap, value, blink);
    EXPECT_FALSE(sw->isBlinking());
    value->setIntValue(1);
    sw->update(value, UValue::kChanged);
    ASSERT_TRUE(sw->isBlinking());
    // One 500 ms cycle sampled every 10 ms: 251 ms plain, 249 ms pressed.
    clock.setMs(100000);
    int32 pressed = 0;
    FMessage idle("Idle");
    for (int32 ms = 0; ms < 500; ++ms) {
        sw->receiveMessage(&idle);
        if (sw->getFlags() & UView::kHighlighted) ++pressed;
        clock.advanceMs(1);
    }
    EXPECT_NEAR(pressed, 249, 17);
    // Raising the blink value stops it, unpressed.
    blink->setIntValue(1);
    sw->update(blink, UValue::kChanged);
    EXPECT_FALSE(sw->isBlinking());
    EXPECT_EQ(sw->getFlags() & UView::kHighlighted, 0u);
    // Back at its minimum it blinks again; destroying it ends the blinking.
    blink->setIntValue(0);
    sw->update(blink, UValue::kChanged);
    EXPECT_TRUE(sw->isBlinking());
    sw->update(blink, UValue::kDestroyed);
    EXPECT_FALSE(sw->isBlinking());
    sw->update(value, UValue::kChanged);
    EXPECT_FALSE(sw->isBlinking());
    sw->release();
    blink->release();
    bitmap->release();
    value->release();
}

TEST_F(SwitchDrawing, IconSwitchCentresItsIconAndShowsTheDisabledLookOnTheIcon) {
    UDIBitmap* bitmap = strip(2);
    UDIBitmap* icon = new UDIBitmap(UPoint(8, 4), 32);
    UIconSwitch* sw = new UIconSwitch(URect(), bitmap, icon, S::kPush);
    sw->setIconOffset(UPoint(2, -1));
    EXPECT_EQ(drawn(sw), (std::vector<std::string>{stripFrame(0), "drawBitmapAt 8 2"}));
    sw->getValue()->setEnabled(false);
    EXPECT_EQ(drawn(sw), (std::vector<std::string>{stripFrame(0), "drawBitmapAt 8 2"}));
    sw->release();
    icon->release();
    bitmap->release();
}

TEST_F(SwitchDrawing, CustomSwitchHandsThePressedLookToItsFunction) {
    static std::vector<std::string> calls;
    auto callback = [](UDrawPort*, URect* bounds, bool pressed, UValue* value) {
        calls.push_back(std::to_string(bounds->right) + (pressed ? " pressed " : " plain ") +
                        std::to_string(value->getIntValue()));
    };
    UCustomSwitch* sw = new UCustomSwitch(URect(0, 0, 30, 12), callback, S::kOnOff | S::kRollover, nullptr);
    drawn(sw);
    sw->setHighlight(true);
    drawn(sw);
    sw->setHighlight(false);
    sw->setStateBit14(true);
    drawn(sw);
    EXPECT_EQ(calls, (std::vector<std::string>{"30 plain 0", "30 pressed 0", "30 plain 0"}));
    sw->release();
}

TEST_F(SwitchDrawing, TransparentButtonLooks) {
    struct Case {
        const char* name;
        int32 style;
        int32 value;
        bool over;
        bool titled;
        std::vector<std::string> starts;  // the beginning of each call expected, in order
    };
    const Case cases[] = {
        {"plain: face, raised frame", S::kPush, 0, false, false, {"fillRect 0 0 40 20", "moveTo 0 18", "lineTo"}},
        {"rollover idle: nothing", S::kPush | S::kRollover, 0, false, false, {}},
        {"rollover over: fill and frame", S::kPush | S::kRollover, 0, true, false, {"fillRect", "moveTo"}},
        {"nodraw without rollover: nothing", S::kOnOff | S::kNoDraw, 1, true, false, {}},
        {"nodraw rollover on: frame only", S::kOnOff | S::kNoDraw | S::kRollover, 1, false, false, {"moveTo"}},
        {"titled", S::kPush, 0, false, true, {"fillRect", "moveTo", "lineTo", "lineTo", "moveTo", "lineTo",
                                              "lineTo", "drawStringInRect Go 0 0 40 20 m0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UTransparentButton* button =
            new UTransparentButton(URect(0, 0, 40, 20), nullptr, nullptr, c.style, c.titled ? "Go" : nullptr);
        button->setIntValue(c.value);
        if (c.over) button->setStateBit14(true);
        const auto calls = drawn(button);
        ASSERT_GE(calls.size(), c.starts.size());
        if (c.starts.empty()) {
            EXPECT_TRUE(calls.empty());
        }
        for (size_t i = 0; i < c.starts.size(); ++i) EXPECT_EQ(calls[i].rfind(c.starts[i], 0), 0u) << calls[i];
        button->release();
    }
}

TEST_F(SwitchDrawing, TransparentButtonPlacesItsPicture) {
    UDIBitmap* picture = new UDIBitmap(UPoint(10, 8), 32);
    UTransparentButton* titled = new UTransparentButton(URect(0, 0, 60, 20), nullptr, picture, S::kOnOff, "Go");
    auto calls = drawn(titled);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "drawBitmapAt 3 6"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "drawStringInRect Go 16 0 44 20 m0"), calls.end());
    // On: the pressed frame and the picture one pixel right and down.
    titled->setIntValue(1);
    calls = drawn(titled);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "drawBitmapAt 4 7"), calls.end());
    titled->release();
    UTransparentButton* plain = new UTransparentButton(URect(0, 0, 60, 20), picture, S::kPush);
    calls = drawn(plain);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "drawBitmapAt 25 6"), calls.end());
    plain->release();
    picture->release();
}
