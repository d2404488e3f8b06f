#include "base/cmstring.h"
#include "controls/support/uformatedvalue.h"
#include "controls/utextdisplay.h"
#include "drawing/tests/recordingdevice.h"
#include "drawing/uphysicaldrawdevice.h"
#include "drawing/uscheme.h"
#include "platform/testkit/fontlibrarysuppressions.h"
#include "testsupport/recordingtarget.h"
#include "values/uintvalue.h"
#include "values/ustringvalue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using D = UTextDisplay;

constexpr int32 kLabelFont = 1;
constexpr int32 kDataFieldBorder = 5;
constexpr int32 kDataFieldFore = 13;
constexpr int32 kDataFieldForeInactive = 14;

// The displays draw in a look of the test's own.
class TextDisplay : public testing::Test {
protected:
    TextDisplay() { UScheme::defaultScheme = &look; }
    ~TextDisplay() override { UScheme::defaultScheme = nullptr; }

    int32 titleWidth(const char* title) { return UPhysicalDrawDevice::measureStringWidth(look.getFont(kLabelFont), title); }

    UScheme look;
};
using FullTextDisplay = TextDisplay;

// A display drawn onto a recording device.
struct Drawn {
    explicit Drawn(UTextDisplay* display) : display(display) {
        display->setDrawDevice(&device);
        display->draw(URect(0, 0, 1000, 1000));
    }
    ~Drawn() {
        display->setDrawDevice(nullptr);
        display->release();
    }
    // The text drawn last.
    std::string lastText() const {
        for (auto call = device.calls.rbegin(); call != device.calls.rend(); ++call)
            if (call->rfind("drawStringInRect", 0) == 0) return *call;
        return {};
    }

    UTextDisplay* display;
    RecordingDevice device;
};

UFormatedValue* number(int32 value) {
    auto* v = new UFormatedValue(UFormatedValue::kFormatPlain, -1000, 1000);
    v->setIntValue(value);
    return v;
}

}  // namespace

TEST_F(TextDisplay, TheFieldLiesBesideTheTitle) {
    const int32 border = look.getMetric(kDataFieldBorder);
    const int32 title = titleWidth("Level");
    const struct {
        const char* name;
        int32 style;
        const char* title;
        int32 fieldWidth;
        URect client;
    } cases[] = {
        {"plain", 0, nullptr, -1, URect(0, 0, 200, 20)},
        {"border", D::kBorder, nullptr, -1, URect(border, border, 200 - border, 20 - border)},
        {"led border", D::kBorder | D::kLed, nullptr, -1, URect(0, 0, 199, 19)},
        {"title: field of 100 at the left", 0, "Level", -1, URect(0, 0, 100, 20)},
        {"title right: field at the right", D::kTitleRight, "Level", -1, URect(100, 0, 200, 20)},
        {"given field width", 0, "Level", 60, URect(0, 0, 60, 20)},
        {"size display", D::kSizeDisplay, "Level", -1, URect(0, 0, 200 - (title + 6), 20)},
        {"no title keeps the whole width", D::kNoTitle, "Level", -1, URect(0, 0, 200, 20)},
        {"no title, title right", D::kNoTitle | D::kTitleRight, "Level", -1, URect(title + 6, 0, 200, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* display = new UTextDisplay(URect(10, 10, 210, 30), c.style, nullptr, c.title, c.fieldWidth);
        EXPECT_EQ(display->getClientRect(), c.client);
        display->release();
    }
}

TEST_F(TextDisplay, ASizeDisplaysFieldFollowsTheControlsWidth) {
    auto* display = new UTextDisplay(URect(0, 0, 200, 20), D::kSizeDisplay, nullptr, "Gain", -1);
    const int32 field = display->getClientRect().getWidth();
    EXPECT_EQ(field, 200 - (titleWidth("Gain") + 6));
    display->setSize(URect(0, 0, 240, 20), false);
    EXPECT_EQ(display->getClientRect().getWidth(), field + 40);
    display->setFieldWidth(5000);
    EXPECT_EQ(display->getFieldWidth(), 240);
    display->release();
}

TEST_F(TextDisplay, TheValueTextCarriesItsUnit) {
    const struct {
        const char* name;
        int32 style;
        const char* units;
        bool enabled;
        std::string text;
    } cases[] = {
        {"with units", 0, "ms", true, "12 ms"},
        {"without units", 0, "", true, "12"},
        {"disabled keeps its text", 0, "ms", false, "12 ms"},
        {"hidden while inactive", D::kHideInactive, "ms", false, ""},
        {"shown while active", D::kHideInactive, "ms", true, "12 ms"},
        {"transparent: no margin", D::kTransparent, "", true, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UFormatedValue* value = number(12);
        value->setEnabled(c.enabled);
        auto* display = new UTextDisplay(URect(0, 0, 80, 20), c.style, value, nullptr, -1);
        display->setUnits(c.units);
        {
            Drawn drawn(display);
            const std::string margin = (c.style & D::kTransparent) ? " m0" : " m1";
            EXPECT_EQ(drawn.lastText(), "drawStringInRect " + c.text + " 0 0 80 20" + margin);
            const bool filled = !(c.style & D::kTransparent);
            const auto& calls = drawn.device.calls;
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "fillRect 0 0 80 20"), filled ? 1 : 0);
        }
        value->release();
    }
}

TEST_F(TextDisplay, LongTextsAreShortenedInTheMiddleOnlyWithFitString) {
    auto* value = new UStringValue;
    value->setString("a_long_file_name_of_a_recording.wav");
    const struct {
        int32 style;
        const char* text;
        const char* expected;
    } cases[] = {
        {D::kFitString, "a_long_file_name_of_a_recording.wav", "a_lon...ng.wav"},
        {0, "a_long_file_name_of_a_recording.wav", "a_long_file_name_of_a_recording.wav"},
        {D::kFitString, "seven77", "seven77"},  // never shortened
    };
    for (const auto& c : cases) {
        value->setString(c.text);
        Drawn drawn(new UTextDisplay(URect(0, 0, 110, 20), c.style, value, nullptr, -1));
        EXPECT_EQ(drawn.lastText(), std::string("drawStringInRect ") + c.expected + " 0 0 110 20 m1");
    }
    value->release();
}

TEST_F(TextDisplay, TheFontFollowsTheState) {
    auto* value = new UIntDefValue(0, 10, 5);
    value->setIntValue(5);
    auto* display = new UTextDisplay(URect(0, 0, 80, 20), D::kShowDefault, value, nullptr, -1);
    EXPECT_EQ(display->getTextFont().getColor(), UTextDisplay::defaultValueColor());
    value->setIntValue(6);
    EXPECT_EQ(display->getTextFont().getColor(), look.getColor(kDataFieldFore));
    EXPECT_EQ(display->getTextFont().getTextMode(), 1);
    value->setEnabled(false);
    EXPECT_EQ(display->getTextFont().getColor(), look.getColor(kDataFieldForeInactive));

    UFont own(0, 17, 0, 0, 1.0f);
    own.setColor(UColor(int32(12)));
    display->setFont(own);
    value->setEnabled(true);
    EXPECT_EQ(display->getTextFont().getSize(), 17);
    EXPECT_EQ(display->getTextFont().getColor(), UColor(int32(12)));
    display->setStyle(D::kTransparent);
    EXPECT_EQ(display->getTextFont().getTextMode(), 0);
    display->release();
    value->release();
}

TEST_F(TextDisplay, TheTitleStandsFiveApartFromTheField) {
    const int32 border = look.getMetric(kDataFieldBorder);
    const int32 title = titleWidth("Pan");
    auto record = [](UTextDisplay* display) {
        RecordingDevice device;
        display->setDrawDevice(&device);
        display->drawBackground(URect(0, 0, 1000, 1000));
        display->setDrawDevice(nullptr);
        std::string last;
        for (const std::string& call : device.calls)
            if (call.rfind("drawStringInRect", 0) == 0) last = call;
        display->release();
        return last;
    };
    // The field's frame ends at 100 + 2 borders; the title right of it, its text 5 in.
    const int32 frameRight = 100 + 2 * border;
    EXPECT_EQ(record(new UTextDisplay(URect(0, 0, 200, 20), D::kBorder, nullptr, "Pan", 100)),
              "drawStringInRect Pan " + std::to_string(frameRight) + " 0 " + std::to_string(frameRight + title) +
                  " 20 m5");
    // Title right: the field is the last 100 pixels inside the border; the
    // right-aligned title ends 5 left of the field's frame.
    const int32 fieldLeft = 200 - border - 100 - border;
    EXPECT_EQ(record(new UTextDisplay(URect(0, 0, 200, 20), D::kBorder | D::kTitleRight, nullptr, "Pan", 100)),
              "drawStringInRect Pan " + std::to_string(fieldLeft - title + border - 5) + " 0 " +
                  std::to_string(fieldLeft + border - 5) + " 20 m0");
}

TEST_F(TextDisplay, APressIsReportedToTheValuesTarget) {
    auto* value = new UStringValue;
    value->setTag(17);
    auto* display = new UTextDisplay(URect(0, 0, 80, 20), 0, value, nullptr, -1);
    EXPECT_FALSE(display->onMouseDown(UPoint(3, 3)));  // no target

    RecordingTarget target;
    value->setTarget(&target, 17, false);
    target.answer = 1;
    EXPECT_TRUE(display->onMouseDown(UPoint(3, 3)));
    target.answer = 0;
    EXPECT_FALSE(display->onMouseDown(UPoint(3, 3)));
    EXPECT_EQ(target.log, (std::vector<std::string>{"TD Mouse Down", "TD Mouse Down"}));
    value->setEnabled(false);
    EXPECT_FALSE(display->onMouseDown(UPoint(3, 3)));
    EXPECT_EQ(target.log.size(), 2u);

    auto* wheel = new FMessage("Wheel");
    wheel->putInt("Distance", 1);
    EXPECT_EQ(display->receiveMessage(wheel), 0);
    wheel->release();
    display->release();
    value->release();
}

TEST_F(TextDisplay, TextReachesOnlyAnEnabledValueAndDroppedStringsOnlyWhenAccepted) {
    auto* value = new UStringValue;
    auto* display = new UTextDisplay(URect(0, 0, 80, 20), D::kAcceptsStrings, value, nullptr, -1);
    display->setText("typed");
    EXPECT_STREQ(value->getText().text(), "typed");
    value->setEnabled(false);
    display->setText("ignored");
    EXPECT_STREQ(value->getText().text(), "typed");
    value->setEnabled(true);

    CmString dragged("dropped");
    EXPECT_TRUE(display->dragEnter(UPoint(1, 1), &dragged));
    EXPECT_EQ(display->drop(UPoint(1, 1), &dragged), 2);
    EXPECT_STREQ(value->getText().text(), "dropped");
    display->setStyle(0);
    EXPECT_FALSE(display->acceptsDrag());
    EXPECT_EQ(display->drop(UPoint(1, 1), &dragged), 0);
    display->release();
    value->release();
}

TEST_F(FullTextDisplay, DrawsTheWholeTextWithoutUnderline) {
    auto* value = new UStringValue;
    value->setString("a_long_file_name_of_a_recording.wav");
    auto* display = new UFullTextDisplay(URect(0, 0, 110, 20), D::kFitString | D::kTransparent, value, nullptr, -1);
    UFont underlined(0, 10, 0x4, 0, 1.0f);
    display->setFont(underlined);
    display->setUnits("x");
    Drawn drawn(display);
    EXPECT_EQ(drawn.lastText(), "drawStringInRect a_long_file_name_of_a_recording.wav x 0 0 110 20 m1");
    EXPECT_EQ(drawn.device.font.getStyle() & 0x4, 0);
    EXPECT_EQ(drawn.device.font.getTextMode(), 0);
    value->release();
}
