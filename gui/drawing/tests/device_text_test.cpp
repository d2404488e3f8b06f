// Text on physical devices: placement in a rectangle, the cleared box of
// opaque text, the conversion of the program's 8-bit strings, and real text
// drawn and measured with the pinned fonts.
#include "drawing/tests/recordingcanvas.h"
#include "services/languagesettings.h"

#include <gtest/gtest.h>

namespace {

// Ascent 9, descent 3, every text 30 wide; records where text and clears go.
class FakeMetricsDevice : public CanvasDevice {
public:
    FakeMetricsDevice() : CanvasDevice(nullptr) {}

    std::vector<std::string> drawn;

    void getFontMetrics(int32 metrics[4]) override {
        metrics[0] = 12, metrics[1] = 9, metrics[2] = 3, metrics[3] = 0;
    }
    int32 getStringWidth(const char*) override { return 30; }
    void clearRect(const URect& r) override {
        drawn.push_back("clear " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                        std::to_string(r.right) + " " + std::to_string(r.bottom));
    }
};

class PlacingDevice : public FakeMetricsDevice {
public:
    void drawString(const char*, const UPoint& at) override {
        drawn.push_back("at " + std::to_string(at.x) + " " + std::to_string(at.y));
    }
};

TEST(DeviceText, PlacementInARectangle) {
    const struct {
        int32 flags, margin;
        URect rect;
        const char* expected;
    } cases[] = {
        {0x21, 3, URect(10, 10, 110, 40), "at 13 40"},   // left, on the bottom edge
        {0x00, 0, URect(0, 0, 100, 20), "at 35 13"},     // centred both ways
        {0x12, 2, URect(0, 0, 100, 20), "at 68 7"},      // right, top
        {0x00, 0, URect(0, 0, 25, 11), "at -2 9"},       // smaller than the text: -5 / 2 and -1 / 2 cut toward zero
    };
    for (const auto& c : cases) {
        PlacingDevice device;
        device.drawStringInRect("text", c.rect, c.flags, c.margin);
        device.drawStringInRect(nullptr, c.rect, c.flags, c.margin);
        EXPECT_EQ(device.drawn, std::vector<std::string>{c.expected}) << std::hex << c.flags;
    }
}

TEST(DeviceText, OpaqueTextClearsItsBoxFirst) {
    FakeMetricsDevice device;
    UFont font;
    font.setTextMode(1);
    device.setFont(font);
    device.drawString("text", UPoint(10, 20));
    EXPECT_EQ(device.drawn, std::vector<std::string>{"clear 10 10 40 24"});
    font.setTextMode(0);
    device.setFont(font);
    device.drawString("text", UPoint(10, 20));
    EXPECT_EQ(device.drawn.size(), 1u);
}

TEST(DeviceText, StringsAreConvertedFromTheInterfaceEncoding) {
    UFont plain, symbol;
    symbol.setFlags(UFont::kSymbolMapping);
    std::string out;
    ASSERT_TRUE(UPhysicalDrawDevice::convertText("AB", symbol, out));
    EXPECT_EQ(out, "\xEF\x81\x81\xEF\x81\x82");  // U+F041 U+F042
    ASSERT_TRUE(UPhysicalDrawDevice::convertText("caf\x8E", plain, out));
    EXPECT_EQ(out, "caf\xC3\xA9");
    EXPECT_FALSE(UPhysicalDrawDevice::convertText(nullptr, plain, out));

    LanguageSettings::instance().setLanguage(LanguageSettings::kJapanese);
    const bool converted = UPhysicalDrawDevice::convertText("\x82\xA0", plain, out);
    LanguageSettings::instance().setLanguage(LanguageSettings::kEnglish);
    ASSERT_TRUE(converted);
    EXPECT_EQ(out, "\xE3\x81\x82");  // HIRAGANA LETTER A, no byte order mark
}

TEST(DeviceText, RealTextIsMeasuredAndDrawnInTheFontColour) {
    RecordingCanvas canvas(120, 40);
    CanvasDevice device(&canvas);
    UFont font(0, 12, 0, 0, 1.0f);
    font.setColor(UColor(12));
    device.setFont(font);
    int32 metrics[4] = {-1, -1, -1, -1};
    device.getFontMetrics(metrics);
    EXPECT_GT(metrics[1], 0);
    EXPECT_GT(metrics[2], 0);
    EXPECT_EQ(metrics[0], metrics[1] + metrics[2]);
    const int32 width = device.getStringWidth("Hello");
    EXPECT_GT(width, 10);
    EXPECT_EQ(device.getStringWidth(""), 0);
    EXPECT_EQ(UPhysicalDrawDevice::measureStringWidth(font, "Hello"), width);
    EXPECT_EQ(UPhysicalDrawDevice::measureStringWidth(font, nullptr), 0);
    URect rect;
    UPhysicalDrawDevice::measureStringRect(font, "Hello", rect);
    EXPECT_EQ(rect, Orvanta::Rect(0, 0, width, metrics[1] + metrics[2]));

    device.beginDraw();
    device.drawString("Hello", UPoint(5, 20));
    device.endDraw();
    int32 inked = 0, red = 0;
    for (int32 y = 0; y < 40; ++y) {
        for (int32 x = 0; x < 120; ++x) {
            const uint32 p = canvas.target().pixel(x, y);
            if (!p) continue;
            ++inked;
            EXPECT_TRUE(x >= 5 && x <= 5 + width + 1 && y >= 20 - metrics[1] - 1 && y <= 20 + metrics[2]) << x << "," << y;
            if ((p & 0x00FFFF) == 0) ++red;
        }
    }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(red, inked);
}

}  // namespace
