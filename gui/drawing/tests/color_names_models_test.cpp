// Colours: the standard table, the text forms, equality, colours named by
// the GUI description, and the hue-based models.
#include "description/uidescription.h"
#include "description/uiwizard.h"
#include "drawing/ucolor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const UColor& color) {
    Orvanta::String out;
    color.toString(out);
    return out.text();
}

TEST(ColorTable, EntriesAreWidenedIntoTheHighBytes) {
    const UColor lightRed(uint32(0xFF7D7Du));
    EXPECT_EQ(lightRed.getRed(), 0xFF00);
    EXPECT_EQ(lightRed.getGreen(), 0x7D00);
    EXPECT_EQ(lightRed.getBlue(), 0x7D00);
    EXPECT_EQ(lightRed.getIndex(), -1);
    EXPECT_EQ(lightRed.getRGB(), 0xFF7D7Du);
    EXPECT_EQ(text(lightRed), "lightred");
    EXPECT_EQ(UColor(13), lightRed);
    EXPECT_EQ(UColor().getRGB(), 0u);
    EXPECT_EQ(UColor(32).getRGB(), 0x464646u);
}

TEST(ColorTable, IndicesOutsideTheTableGiveBlack) {
    for (int32 index : {-1, 33, 39, 1 << 30}) {
        UColor color(index);
        EXPECT_EQ(color.getRGB(), 0u) << index;
        color.setStandard(1);
        color.setStandard(index);
        EXPECT_EQ(color.getRGB(), 0u) << index;
        EXPECT_STREQ(UColor::getStandardDisplayName(index), "Unknown Color");
        EXPECT_EQ(UColor::getStandardName(index), nullptr);
    }
    EXPECT_STREQ(UColor::getStandardDisplayName(2), "Gray 5");
    EXPECT_STREQ(UColor::getStandardDisplayName(22), "Light Magenta");
    EXPECT_STREQ(UColor::getStandardName(31), "black50");
}

struct PrintCase {
    UColor color;
    const char* printed;
};

TEST(ColorText, Printing) {
    const PrintCase cases[] = {
        {UColor(uint32(0xEBEBEBu)), "gray5"},
        {UColor(3), "gray5"},
        {UColor(uint32(0x0A0B0Cu)), "#0A0B0C"},
        {UColor(uint16(0xEBFF), uint16(0xEB00), uint16(0xEB00)), "#EBEBEB"},  // low bytes count for names
    };
    for (const PrintCase& c : cases) EXPECT_EQ(text(c.color), c.printed);
}

struct ParseCase {
    const char* text;
    bool accepted;
    uint32 rgb;
};

TEST(ColorText, Parsing) {
    const ParseCase cases[] = {
        {"#00ff00", true, 0x00FF00}, {"#A0b1C2", true, 0xA0B1C2}, {"gold", true, 0xFFCC66},
        {"gray10", true, 0xEBEBEB},  {"#00ff0", false, 0},        {"Black", false, 0},
        {"#00ff00 ", false, 0},      {"#FF8000", true, 0xFF8000}, {"", false, 0},
        {nullptr, false, 0},
        // Seven characters after "#" always count; reading stops at the first
        // channel without a digit.
        {"#zzzzzz", true, 0},        {"#12zzzz", true, 0x120000}, {"#0x1234", true, 0},
        {"# 1 2 3", true, 0x010203}, {"#1234z5", true, 0x123400},
    };
    for (const ParseCase& c : cases) {
        UColor out(uint32(0x123456u));
        EXPECT_EQ(UColor::fromString(c.text, out), c.accepted) << (c.text ? c.text : "(null)");
        EXPECT_EQ(out.getRGB(), c.accepted ? c.rgb : 0x123456u) << (c.text ? c.text : "(null)");
    }
}

TEST(ColorText, NamedColorsComeFromTheDescriptionFirst) {
    UIWizard::getMainWizard().getDescription()->setColor("track.selected", UColor(uint32(0x336699u)));
    EXPECT_EQ(UColor("track.selected", 5).getRGB(), 0x336699u);
    EXPECT_EQ(UColor("lightblue", 5).getRGB(), 0x99C1FFu);
    EXPECT_EQ(UColor("#010203", 5).getRGB(), 0x010203u);
    EXPECT_EQ(UColor("nothing", 5).getRGB(), 0xC8C8C8u);
    EXPECT_EQ(UColor(nullptr, 40).getRGB(), 0u);
}

TEST(ColorEquality, IndexedColorsCompareByIndex) {
    UColor a(uint32(0x102030u));
    UColor b(uint32(0xFFFFFFu));
    a.setIndex(9);
    b.setIndex(9);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    b.setIndex(10);
    EXPECT_TRUE(a != b);
    EXPECT_EQ(text(a), "#102030");  // never a standard name
    a.invert();
    EXPECT_EQ(a.getRGB(), 0x102030u);
    RGBColor entry;
    a.getRGBColor(entry);  // the device's table: entry 9 is red
    EXPECT_EQ(entry.red, 0xFF00);
    EXPECT_EQ(entry.green, 0);
    UColor black(uint32(0x000000u));
    black.setIndex(0);
    EXPECT_EQ(text(black), "#000000");
}

TEST(ColorEquality, DirectColorsCompareByChannels) {
    EXPECT_TRUE(UColor(uint32(0x010203u)) == UColor(uint16(0x0100), uint16(0x0200), uint16(0x0300)));
    EXPECT_TRUE(UColor(uint32(0x010203u)) != UColor(uint16(0x0101), uint16(0x0200), uint16(0x0300)));
    const UColor from(uint16(0), uint16(1000), uint16(65535));
    const UColor to(uint16(1000), uint16(0), uint16(65535));
    const UColor mixed(from, to, 0.25f);
    EXPECT_EQ(mixed.getRed(), 250);
    EXPECT_EQ(mixed.getGreen(), 750);
    EXPECT_EQ(mixed.getBlue(), 65535);
}

TEST(ColorDevice, ChannelsForTheDrawingContext) {
    const UColor::DeviceRGBA rgba = UColor(uint16(0x8000), uint16(0), uint16(0xFF00)).getDeviceRGBA(0.5f);
    EXPECT_DOUBLE_EQ(rgba.red, 0.5);
    EXPECT_DOUBLE_EQ(rgba.green, 0.0);
    EXPECT_DOUBLE_EQ(rgba.blue, 0xFF00 / 65536.0);
    EXPECT_DOUBLE_EQ(rgba.alpha, 0.5);
    RGBColor channels;
    UColor(uint32(0xFF8000u)).getRGBColor(channels);
    EXPECT_EQ(channels.green, 0x8000);
}

struct ModelCase {
    uint32 rgb;
    int32 h, s, v;   // HSV
    int32 hh, l, ss;  // HLS
};

TEST(ColorModels, HsvAndHls) {
    const ModelCase cases[] = {
        {0x000000, 0, 0, 0, 0, 0, 0},         {0xFFFFFF, 0, 0, 255, 0, 255, 0},
        {0xFF0000, 0, 255, 255, 0, 127, 255}, {0x00FF00, 85, 255, 255, 85, 127, 255},
        {0x0000FF, 170, 255, 255, 170, 127, 255}, {0xFF00FF, 212, 255, 255, 212, 127, 255},
        {0x808080, 0, 0, 128, 0, 128, 0},     {0xFFA500, 27, 255, 255, 27, 127, 255},
        {0x336699, 148, 170, 153, 148, 102, 127},
    };
    for (const ModelCase& c : cases) {
        const UColor color(c.rgb);
        int32 h = -1, s = -1, v = -1;
        color.getHSV(h, s, v);
        EXPECT_EQ((std::array<int32, 3>{h, s, v}), (std::array<int32, 3>{c.h, c.s, c.v})) << std::hex << c.rgb;
        color.getHLS(h, v, s);
        EXPECT_EQ((std::array<int32, 3>{h, v, s}), (std::array<int32, 3>{c.hh, c.l, c.ss})) << std::hex << c.rgb;
    }
}

TEST(ColorModels, FromHueSaturationInvertsHls) {
    for (uint32 rgb : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0x808080u}) {
        const UColor original(rgb);
        int32 h = 0, l = 0, s = 0;
        original.getHLS(h, l, s);
        UColor rebuilt;
        rebuilt.fromHueSaturation(h, l, s);
        const auto near = [](int32 a, int32 b) { return std::abs(a - b) <= 2; };
        EXPECT_TRUE(near(rebuilt.getRed() >> 8, original.getRed() >> 8)) << std::hex << rgb;
        EXPECT_TRUE(near(rebuilt.getGreen() >> 8, original.getGreen() >> 8)) << std::hex << rgb;
        EXPECT_TRUE(near(rebuilt.getBlue() >> 8, original.getBlue() >> 8)) << std::hex << rgb;
    }
    UColor outOfRange;
    outOfRange.fromHueSaturation(0, 900, 0);
    EXPECT_EQ(outOfRange.getRGB(), 0xFFFFFFu);
}

TEST(ColorModels, Brighten) {
    UColor black;
    black.brighten(1.5f);
    int32 h = 0, l = 0, s = 0;
    black.getHLS(h, l, s);
    EXPECT_EQ(l, 127);
    EXPECT_EQ(black.getRed(), black.getBlue());

    UColor white(1);
    white.brighten(2.0f);
    EXPECT_EQ(white.getRGB(), 0xFFFFFFu);

    UColor darker(uint32(0x808080u));
    darker.brighten(0.5f);
    EXPECT_EQ(darker.getRGB(), 0x404040u);
    darker.brighten(-3.0f);
    EXPECT_EQ(darker.getRGB(), 0u);
}

TEST(ColorModels, SetHue) {
    UColor grey(uint16(0x80FF), uint16(0x80AA), uint16(0x8001));
    grey.setHue(100);
    EXPECT_EQ(grey.getRed(), 0x8000);
    EXPECT_EQ(grey.getGreen(), 0x8000);
    EXPECT_EQ(grey.getBlue(), 0x8000);

    UColor red(12);
    red.setHue(85);  // a third of the way round: green
    int32 h = 0, s = 0, v = 0;
    red.getHSV(h, s, v);
    EXPECT_NEAR(h, 85, 1);
    EXPECT_EQ(s, 255);
    EXPECT_EQ(v, 255);
    red.setHue(-50);  // a sector before the first: black
    EXPECT_EQ(red.getRGB(), 0u);
}

TEST(ColorModels, Invert) {
    UColor white(1);
    white.invert();
    EXPECT_EQ(white.getRGB(), 0u);
    UColor full(uint16(0xFFFF), uint16(0x0000), uint16(0x1200));
    full.invert();
    EXPECT_EQ(full.getRed(), 0);
    EXPECT_EQ(full.getGreen(), 0xFF00);
    EXPECT_EQ(full.getBlue(), 0xED00);
}

}  // namespace
