// The ready-made looks: fixed greys, the system look's fonts, delegation to
// a target, and the dialog look's two swapped slots.
#include "drawing/tests/recordingdevice.h"
#include "drawing/udialogscheme.h"
#include "drawing/ugrayscheme.h"
#include "drawing/usystemscheme.h"
#include "drawing/tests/installedtheme.h"
#include "platform/draw/theme.h"

#include <gtest/gtest.h>

namespace {

// Colours from every theme source, and the highlight given.
class LoudTheme : public plat::draw::Theme {
public:
    std::optional<plat::draw::Rgb16> brush(int32_t) const override { return plat::draw::Rgb16{0x1200, 0x3400, 0x5600}; }
    std::optional<plat::draw::Rgb16> textColor(int32_t) const override { return brush(0); }
    std::optional<plat::draw::Rgb16> highlight() const override { return plat::draw::Rgb16{0xAB00, 0xCD00, 0xEF00}; }
};

TEST(StandardSchemes, TheGrayLookKeepsItsGreysAndFollowsOnlyTheHighlight) {
    LoudTheme loud;
    InstalledTheme installed(&loud);
    UGrayScheme gray;
    EXPECT_TRUE(gray.initColors());
    const struct {
        std::vector<int32> slots;
        uint32 rgb;
    } cases[] = {
        {{6, 9, 13, 20, 26, 27, 29, 31, 33, 38}, 0x000000},
        {{1, 2, 4, 7, 10, 12, 16, 28}, 0xFFFFFF},
        {{22, 23}, 0xEBEBEB},
        {{0, 17, 18, 19, 34}, 0xDEDEDE},
        {{30}, 0xC8C8C8},
        {{8, 11, 14, 21, 37}, 0xA0A0A0},
        {{3}, 0x8C8C8C},
        {{24, 36}, 0x787878},
        {{5, 15}, 0x6E6E6E},
        {{32}, 0xFFFFC8},
        {{35}, 0x0000FF},
        {{25}, 0xABCDEF},
    };
    for (const auto& c : cases)
        for (int32 slot : c.slots) {
            EXPECT_EQ(gray.getColor(slot).getRGB(), c.rgb) << slot;
            EXPECT_EQ(gray.getPen(slot).getColor().getRGB(), c.rgb) << slot;
        }
}

TEST(StandardSchemes, TheSystemLookShowsDataInTheMessageFont) {
    USystemScheme system;
    EXPECT_EQ(&system.getFont(4), &system.getFont(0));
    EXPECT_EQ(&system.getFont(5), &system.getFont(0));
    EXPECT_NE(&system.getFont(1), &system.getFont(0));
    EXPECT_NE(&system.getFont(6), &system.getFont(0));
}

TEST(StandardSchemes, TheDialogLookSwapsWindowBackAndLabelFont) {
    auto* target = new UGrayScheme;
    target->initColors();
    target->getFont(10).setSize(12);
    auto* dialog = new UDialogScheme(target);
    EXPECT_EQ(target->getRefCount(), 2);
    const struct {
        int32 asked, answered;
    } colors[] = {{17, 18}, {18, 18}, {1, 1}, {0, 0}};
    for (const auto& c : colors) {
        EXPECT_EQ(&dialog->getColor(c.asked), &target->getColor(c.answered)) << c.asked;
        EXPECT_EQ(&dialog->getBrush(c.asked), &target->getBrush(c.answered)) << c.asked;
        EXPECT_EQ(&dialog->getPen(c.asked), &target->getPen(c.answered)) << c.asked;
    }
    const struct {
        int32 asked, answered;
    } fonts[] = {{1, 10}, {10, 10}, {0, 0}};
    for (const auto& c : fonts) EXPECT_EQ(&dialog->getFont(c.asked), &target->getFont(c.answered)) << c.asked;

    target->setMetric(0, 21);
    EXPECT_EQ(dialog->getMetric(0), 21);
    dialog->release();
    EXPECT_EQ(target->getRefCount(), 1);
    target->release();
}

TEST(StandardSchemes, ADelegatingLookPaintsInItsTargetsColoursAndKeepsItsOwnTablesUntouched) {
    UScheme target;
    target.setNamedColor("accent", UColor(uint32(0x123456)));
    target.getPen(3).setColor(UColor(uint32(0x030303)));
    target.getPen(4).setColor(UColor(uint32(0x040404)));
    UDialogScheme dialog(&target);

    struct PenRecorder : RecordingDevice {
        std::vector<uint32> pens;
        void setPen(const UPen& p) override { pens.push_back(p.getColor().getRGB()); }
    } port;
    dialog.drawButtonFrame(&port, URect(0, 0, 10, 10), true);
    EXPECT_EQ(port.pens, (std::vector<uint32>{0x030303, 0x040404}));

    UColor accent;
    EXPECT_TRUE(dialog.getColorByName("accent", accent));
    EXPECT_EQ(accent.getRGB(), 0x123456u);

    UScheme fresh;
    EXPECT_FALSE(dialog.initColors());
    EXPECT_FALSE(dialog.initFonts());
    EXPECT_FALSE(dialog.UScheme::getColorByName("accent", accent));
    EXPECT_EQ(dialog.UScheme::getColor(3), fresh.UScheme::getColor(3));
    EXPECT_EQ(target.getRefCount(), 2);
}

}  // namespace
