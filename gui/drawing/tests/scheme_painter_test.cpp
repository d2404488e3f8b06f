// The scheme's painters, recorded call by call with the pens and brushes
// they set: element kinds, geometry of boxes, crosses and marks, group
// boxes, frames, the progress bar and menu rows.
#include "drawing/tests/recordingdevice.h"
#include "drawing/udibitmap.h"
#include "drawing/uoffscreen.h"
#include "drawing/uphysicaldrawdevice.h"
#include "drawing/uscheme.h"
#include "windows/ucommandmenuitem.h"
#include "windows/umenu.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Calls = std::vector<std::string>;

std::string hex(const UColor& color) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", unsigned(color.getRGB()));
    return text;
}

// Records the pens, brushes and fonts set as well as the drawing.
class PaintRecorder : public RecordingDevice {
public:
    void setPen(const UPen& p) override {
        RecordingDevice::setPen(p);
        calls.push_back("pen " + hex(p.getColor()) + " w" + std::to_string(p.width));
    }
    void setPen(int32 index) override { setPen(UPen(index)); }
    void setBrush(const UBrush& b) override {
        RecordingDevice::setBrush(b);
        calls.push_back("brush " + hex(b.getColor()));
    }
    void setBrush(int32 index) override { setBrush(UBrush(index)); }
    void setFont(const UFont& f) override {
        RecordingDevice::setFont(f);
        calls.push_back("font " + std::to_string(f.getSize()));
    }
};

// A look whose slot n is the colour 0x0000nn, so that recorded pens name their slot.
class NumberedScheme : public UScheme {
public:
    NumberedScheme() {
        for (int32 slot = 0; slot < kColorCount; ++slot) setSlotColor(slot, UColor(uint32(slot)));
    }
};

TEST(SchemePainters, ElementKindsReachTheirPainters) {
    NumberedScheme look;
    const struct {
        int32 kind;
        Calls calls;
    } cases[] = {
        {18, {}},
        {-4, {}},
        {-3, {"frameRect 10 20 50 40"}},
        {-2, {"fillRoundRect 10 20 50 40 r15"}},
        {-1, {"fillRect 10 20 50 40"}},
        {0, {"pen 8C8C8C w1", "frameRect 12 22 48 38"}},
        {8, {"pen C8C8C8 w1", "frameRect 12 22 48 38"}},
        {2, {"brush 000000", "fillRect 10 20 50 40", "pen B4B4B4 w1", "frameRect 10 20 50 40"}},
        {17, {"pen A0A0A0 w1", "moveTo 10 30", "lineTo 49 30"}},
        {13,
         {"brush FFFFFF", "fillRect 10 20 50 40", "pen 8C8C8C w1", "moveTo 10 39", "lineTo 10 20", "lineTo 49 20",
          "lineTo 49 39"}},
    };
    for (const auto& c : cases) {
        PaintRecorder port;
        EXPECT_TRUE(look.drawElement(&port, URect(10, 20, 50, 40), c.kind, 0)) << c.kind;
        EXPECT_EQ(port.calls, c.calls) << c.kind;
    }
    EXPECT_TRUE(look.drawElement(nullptr, URect(0, 0, 10, 10), 7, 0));
}

TEST(SchemePainters, BoxesCrossesAndMarksKeepTheirGeometry) {
    NumberedScheme look;
    PaintRecorder box;
    look.drawCheckBox(&box, URect(0, 0, 20, 16), true, UColor(uint32(0xFF0000)), 10);
    EXPECT_EQ(box.calls, (Calls{"pen 505050 w1", "brush 00001C", "fillRect 5 3 15 13", "frameRect 5 3 15 13",
                                "pen FF0000 w2", "moveTo 8 6", "lineTo 12 10", "moveTo 12 6", "lineTo 8 10"}));

    PaintRecorder cross;
    look.drawCross(&cross, URect(0, 0, 9, 5), UColor(int32(0)));
    EXPECT_EQ(cross.calls, (Calls{"pen 000000 w2", "moveTo 2 0", "lineTo 6 4", "moveTo 6 0", "lineTo 2 4"}));
    EXPECT_TRUE(cross.pen.antialias);

    PaintRecorder mark;
    look.drawCheckMark(&mark, URect(0, 0, 15, 15), UColor(int32(0)));
    ASSERT_EQ(mark.calls.size(), 10u);
    EXPECT_EQ(mark.calls[1], "moveTo 4 6");
    EXPECT_EQ(mark.calls[2], "lineTo 6 8");
    EXPECT_EQ(mark.calls[3], "lineTo 11 3");
}

TEST(SchemePainters, LineFramesUseTheirSlots) {
    NumberedScheme look;
    const URect r(0, 0, 10, 8);
    const struct {
        const char* name;
        void (*paint)(UScheme&, UDrawDevice*, const URect&);
        Calls calls;
    } cases[] = {
        {"button up", [](UScheme& s, UDrawDevice* p, const URect& r) { s.drawButtonFrame(p, r, false); },
         {"pen 000004 w1", "moveTo 0 7", "lineTo 0 0", "lineTo 9 0", "pen 000003 w1", "moveTo 0 8", "lineTo 10 8",
          "lineTo 10 0"}},
        {"button pressed", [](UScheme& s, UDrawDevice* p, const URect& r) { s.drawButtonFrame(p, r, true); },
         {"pen 000003 w1", "moveTo 0 7", "lineTo 0 0", "lineTo 10 0", "pen 000004 w1", "moveTo 0 8", "lineTo 10 8",
          "lineTo 10 0"}},
        {"raised", [](UScheme& s, UDrawDevice* p, const URect& r) { s.drawRaisedFrame(p, r); },
         {"pen 000007 w1", "moveTo 0 7", "lineTo 0 0", "lineTo 8 0", "pen 000008 w1", "moveTo 1 7", "lineTo 9 7",
          "lineTo 9 0"}},
        {"field, sides only", [](UScheme& s, UDrawDevice* p, const URect& r) { s.drawFieldFrame(p, r, true); },
         {"brush 000011", "fillRect 0 0 10 8", "pen 000010 w1", "moveTo 0 0", "lineTo 0 7", "pen 00000F w1",
          "moveTo 9 6", "lineTo 9 1"}},
        {"progress below zero",
         [](UScheme& s, UDrawDevice* p, const URect& r) { s.drawProgressBarWith(p, r, -0.5f, "x", UBrush(), UFont()); },
         {"brush 000011", "fillRect 0 0 10 8"}},
        {"progress at 0.3",
         [](UScheme& s, UDrawDevice* p, const URect& r) {
             s.drawProgressBarWith(p, r, 0.3f, nullptr, UBrush(int32(18)), UFont());
         },
         {"brush 00000C", "fillRect 3 0 10 8", "brush 0000FF", "fillRect 0 0 3 8"}},
    };
    for (const auto& c : cases) {
        PaintRecorder port;
        c.paint(look, &port, r);
        EXPECT_EQ(port.calls, c.calls) << c.name;
    }
}

TEST(SchemePainters, TheSecondGroupBoxSitsOnePixelRightAndDown) {
    NumberedScheme look;
    PaintRecorder first, second;
    look.drawGroupBox(&first, URect(0, 0, 100, 60), "Title");
    look.drawGroupBox2(&second, URect(0, 0, 100, 60), "Title");
    // The title is 35 x 14 in the recording device's font; the frame drops half the patch,
    // and the patch is "windowback" brightened.
    EXPECT_EQ(first.calls[2], "fillRect 0 9 100 60");
    EXPECT_EQ(second.calls[2], "fillRect 1 10 100 60");
    const Calls patch{"shadow", "brush 000018", "fillRect 8 0 51 18", "no shadow", "drawStringInRect Title 8 0 51 18 m4"};
    EXPECT_EQ(Calls(first.calls.end() - 5, first.calls.end()), patch);
    EXPECT_EQ(Calls(second.calls.end() - 5, second.calls.end()), patch);
}

TEST(SchemePainters, ThemeStylesPaintPixels) {
    const struct {
        int32 style;
        uint32 edge, inside;
    } cases[] = {
        {4, 0xFF8C8C8C, 0xFFF0F0F0},  // bevel button, off
        {5, 0xFF6E6E6E, 0xFFB4B4B4},  // bevel button, on
        {11, 0xFF8C8C8C, 0xFFE6E6E6}, // tab pane
        {13, 0xFF8C8C8C, 0xFFFFFFFF}, // front tab
        {14, 0xFF8C8C8C, 0xFFD2D2D2}, // back tab
        {6, 0x00000000, 0x00000000},  // no such style
    };
    UScheme look;
    for (const auto& c : cases) {
        UDIBitmap pixels(UPoint(20, 10), 32);
        auto* offscreen = new UOffscreen(&pixels);
        look.drawFrame(offscreen, URect(0, 0, 20, 10), c.style);
        offscreen->release();
        EXPECT_EQ(pixels.getRow(5)[0], c.edge) << c.style;
        EXPECT_EQ(pixels.getRow(5)[10], c.inside) << c.style;
    }
}

// A submenu that still reports a shortcut, which its row must not show.
class KeyedSubmenu : public UMenu {
public:
    KeyedSubmenu() : UMenu("More") {}
    bool getKey(UKeyCode& out) const override {
        out = UKeyCode('M', 0, UKeyCode::kCommand);
        return true;
    }
};

struct MenuRows {
    MenuRows() {
        open->setKey(UKeyCode('O', 0, UKeyCode::kCommand));
        modifiersOnly->setKey(UKeyCode(0, 0, UKeyCode::kShift));
        menu.addItem(submenu);
    }
    UDIBitmap wideIcon{UPoint(20, 30), 32};
    UDIBitmap smallIcon{UPoint(10, 10), 32};
    UMenu menu{"Rows"};
    UMenuItem* open = menu.appendItem("Open", 1, nullptr, nullptr, UMenuItem::kEnabled);
    UMenuItem* modifiersOnly = menu.appendItem("Plain", 2, nullptr, nullptr, UMenuItem::kEnabled);
    UMenuItem* separator = menu.appendItem("~-~", 3, nullptr, nullptr, 0);
    UMenuItem* wide = menu.appendItem("Wide", 4, nullptr, &wideIcon, UMenuItem::kEnabled);
    UMenuItem* small = menu.appendItem("Small", 5, nullptr, &smallIcon, UMenuItem::kEnabled);
    UMenu* submenu = new KeyedSubmenu;
    std::string openKey = UKeyCode('O', 0, UKeyCode::kCommand).toText(true);
};

TEST(MenuRowPainter, RowsDrawBackgroundIconTitleAndShortcut) {
    NumberedScheme look;
    MenuRows rows;
    const std::string labelFont = "font " + std::to_string(look.getFont(1).getSize());
    const std::string gray50 = "pen " + hex(UColor(int32(7))) + " w1";
    const struct {
        const char* name;
        UMenuItem* item;
        URect rect;
        int32 flags;
        Calls calls;
    } cases[] = {
        {"separator", rows.separator, URect(0, 0, 100, 9), 0x1F,
         {"brush 000022", "fillRect 0 0 100 9", gray50, "moveTo 0 4", "lineTo 100 4"}},
        {"highlighted separator", rows.separator, URect(0, 10, 100, 20), 0x10,
         {"brush 000019", "fillRect 0 10 100 20", gray50, "moveTo 0 15", "lineTo 100 15"}},
        {"shortcut", rows.open, URect(0, 0, 100, 20), 0x10,
         {"brush 000019", "fillRect 0 0 100 20", labelFont, "drawStringInRect Open 16 2 98 18 m0",
          "drawStringInRect " + rows.openKey + " 16 2 98 18 m0"}},
        {"modifiers are no shortcut", rows.modifiersOnly, URect(0, 0, 100, 20), 0,
         {"brush 000022", "fillRect 0 0 100 20", labelFont, "drawStringInRect Plain 16 2 98 18 m0"}},
        {"submenu", rows.submenu, URect(0, 0, 100, 20), 0x01,
         {"brush 000022", "fillRect 0 0 100 20", labelFont, "drawStringInRect More 16 2 98 18 m0"}},
        {"highlighted icon", rows.wide, URect(0, 0, 100, 40), 0x10,
         {"brush 000019", "fillRect 0 0 100 40", labelFont, "brush 000022", "fillRect 0 0 24 41", "pen 000007 w1",
          "moveTo 0 39", "lineTo 0 0", "lineTo 22 0", "pen 000008 w1", "moveTo 1 39", "lineTo 23 39", "lineTo 23 1",
          "drawBitmapAt 2 2", "drawStringInRect Wide 24 2 98 38 m0"}},
        {"small icon", rows.small, URect(0, 0, 100, 20), 0x14,
         {"brush 000022", "fillRect 0 0 100 20", labelFont, "drawBitmapAt 2 2",
          "drawStringInRect Small 18 2 98 18 m0"}},
    };
    for (const auto& c : cases) {
        PaintRecorder port;
        look.drawMenuItem(*c.item, &port, c.rect, c.flags);
        EXPECT_EQ(port.calls, c.calls) << c.name;
    }
}

TEST(MenuRowPainter, TitleColourAndStyleFollowTheFlags) {
    NumberedScheme look;
    MenuRows rows;
    const UColor plain = look.getFont(1).getColor();
    const struct {
        int32 flags;
        UColor color;
        bool bold;
    } cases[] = {
        {0x00, plain, false},
        {0x10, UColor(int32(1)), false},
        {0x18, UColor(int32(1)), false},
        {0x14, plain, false},
        {0x1C, UColor(int32(7)), false},
        {0x08, UColor(int32(7)), false},
        {0x02, plain, true},
    };
    for (const auto& c : cases) {
        PaintRecorder port;
        look.drawMenuItem(*rows.open, &port, URect(0, 0, 100, 20), c.flags);
        EXPECT_EQ(hex(port.font.getColor()), hex(c.color)) << c.flags;
        EXPECT_EQ((port.font.getStyle() & UFont::kBold) != 0, c.bold) << c.flags;
    }
}

TEST(MenuRowPainter, RowSizesMakeRoomForShortcutAndIcon) {
    UScheme look;
    MenuRows rows;
    const UFont& label = look.getFont(1);
    auto titleSize = [&](const char* title) {
        URect r;
        UPhysicalDrawDevice::measureStringRect(label, title, r);
        return UPoint(r.getWidth(), r.getHeight());
    };
    const int32 keyWidth = UPhysicalDrawDevice::measureStringWidth(label, rows.openKey.c_str());
    const UPoint open = titleSize("Open"), plain = titleSize("Plain"), more = titleSize("More"),
                 wide = titleSize("Wide"), small = titleSize("Small");
    const struct {
        const char* name;
        UMenuItem* item;
        UPoint size;
    } cases[] = {
        {"separator", rows.separator, UPoint(1, 5)},
        {"shortcut", rows.open, UPoint(open.x + keyWidth + 10 + 4 + 14, open.y + 4)},
        {"no shortcut", rows.modifiersOnly, UPoint(plain.x + 4 + 14, plain.y + 4)},
        {"submenu", rows.submenu, UPoint(more.x + 4 + 14, more.y + 4)},
        {"tall icon", rows.wide, UPoint(wide.x + 4 + 24, std::max(wide.y + 4, 34))},
        {"small icon", rows.small, UPoint(small.x + 4 + 14, std::max(small.y + 4, 14))},
    };
    for (const auto& c : cases) {
        UPoint size(-1, -1);
        look.measureMenuItem(*c.item, size);
        EXPECT_EQ(size.x, c.size.x) << c.name;
        EXPECT_EQ(size.y, c.size.y) << c.name;
    }
    EXPECT_GT(open.x, 0);
}

}  // namespace
