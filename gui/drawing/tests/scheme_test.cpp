// Look schemes: a fresh scheme, names, checked numbers, named colours, the
// defaults from the theme and the font table, current and standard controls.
#include "drawing/tests/installedtheme.h"
#include "drawing/ufonttable.h"
#include "drawing/uscheme.h"
#include "platform/draw/theme.h"
#include "services/languagesettings.h"
#include "values/urect.h"
#include "values/uview.h"

#include <gtest/gtest.h>

namespace {

// A theme that has a colour for every brush and text colour number, a
// highlight and the two metrics.
class FullTheme : public plat::draw::Theme {
public:
    std::optional<plat::draw::Rgb16> brush(int32_t n) const override { return plat::draw::Rgb16{uint16_t(n << 8), 0, 0}; }
    std::optional<plat::draw::Rgb16> textColor(int32_t n) const override {
        return plat::draw::Rgb16{0, uint16_t(n << 8), 0};
    }
    std::optional<int32_t> metric(int32_t n) const override { return 100 + n; }
    std::optional<plat::draw::Rgb16> highlight() const override { return std::nullopt; }
};

TEST(Scheme, AFreshSchemeHasTheTableMetricsWhiteBrushesAndBlackPens) {
    UScheme scheme;
    EXPECT_EQ(scheme.getMetric(1), 26);
    EXPECT_EQ(scheme.getMetric(6), 15);
    EXPECT_EQ(scheme.getMetric(15), 16);
    for (int32 slot = 0; slot < UScheme::kColorCount; ++slot) {
        EXPECT_EQ(scheme.getBrush(slot).getColor(), UColor(1)) << slot;
        EXPECT_EQ(scheme.getPen(slot).getColor(), UColor(0)) << slot;
    }
    EXPECT_EQ(scheme.getTransparentColor(), UColor(1));
}

TEST(Scheme, NamesAreExactAndNumbersOutsideTheTablesAreSafe) {
    EXPECT_EQ(UScheme::getColorIndex("buttonface"), 0);
    EXPECT_EQ(UScheme::getColorIndex("datafieldledback"), 38);
    EXPECT_EQ(UScheme::getColorIndex("ButtonFace"), -1);
    EXPECT_EQ(UScheme::getColorIndex(nullptr), -1);
    EXPECT_EQ(UScheme::getFontIndex("smallsongpos"), 13);
    EXPECT_EQ(UScheme::getFontIndex("nosuchfont"), -1);
    EXPECT_EQ(UScheme::getMetricIndex("tabheight"), 12);
    EXPECT_EQ(UScheme::getMetricIndex("TabHeight"), -1);
    EXPECT_STREQ(UScheme::getColorName(25), "select");
    EXPECT_STREQ(UScheme::getMetricName(0), "margin");
    EXPECT_STREQ(UScheme::getColorName(39), "");
    EXPECT_STREQ(UScheme::getMetricName(-1), "");

    UScheme scheme;
    scheme.initColors();
    for (int32 outside : {-1, 39, 1000}) {
        EXPECT_EQ(&scheme.getColor(outside), &scheme.getColor(0));
        EXPECT_EQ(&scheme.getPen(outside), &scheme.getPen(0));
        EXPECT_EQ(&scheme.getBrush(outside), &scheme.getBrush(0));
        EXPECT_EQ(scheme.getMetric(outside), 0);
        scheme.setMetric(outside, 5);
        EXPECT_EQ(scheme.getFont(outside).getSize(), UFont().getSize());
    }
}

TEST(Scheme, NamedColoursAndTheirFallBacks) {
    UScheme scheme;
    UColor out(int32(3));
    EXPECT_FALSE(scheme.getColorByName("accent", out));
    EXPECT_EQ(out, UColor(3));
    scheme.setNamedColor("accent", UColor(uint32(0x102030u)));
    scheme.setNamedColor("accent", UColor(uint32(0x405060u)));
    EXPECT_EQ(scheme.countNamedColors(), 1);
    ASSERT_TRUE(scheme.getColorByName("accent", out));
    EXPECT_EQ(out.getRGB(), 0x405060u);
    EXPECT_FALSE(scheme.getColorByName("Accent", out));
    EXPECT_FALSE(scheme.getColorByName("buttonface", out));  // slot names are not searched

    scheme.getColorByNameOrStandard("missing", 12, out);
    EXPECT_EQ(out, UColor(12));
    scheme.getColorByNameOrRGB("missing", 0xABCDEF, out);
    EXPECT_EQ(out.getRGB(), 0xABCDEFu);
    scheme.initColors();
    scheme.getColorByNameOrSlot("missing", 32, out);
    EXPECT_EQ(out, scheme.getColor(32));

    const UColor before = UScheme::changeNamedColorHue("missing", 10, &scheme);
    EXPECT_EQ(UScheme::changeNamedColorHue("missing", 99, &scheme), before);  // unchanged when unknown
    scheme.setNamedColor("tint", UColor(uint32(0xFF0000u)));
    const UColor& turned = UScheme::changeNamedColorHue("tint", 85, &scheme);
    int32 hue = 0, saturation = 0, value = 0;
    turned.getHSV(hue, saturation, value);
    EXPECT_NEAR(hue, 85, 1);
    ASSERT_TRUE(scheme.getColorByName("tint", out));
    EXPECT_EQ(out, turned);

    UScheme* copy = scheme.clone();
    EXPECT_TRUE(copy->getColorByName("tint", out));
    copy->release();
    scheme.resetToDefaults();
    EXPECT_EQ(scheme.countNamedColors(), 0);
}

TEST(Scheme, ColoursComeFromTheStandardTableWithoutATheme) {
    struct NoHighlight : plat::draw::Theme {
        std::optional<plat::draw::Rgb16> highlight() const override { return std::nullopt; }
    } none;
    InstalledTheme installed(&none);
    UScheme scheme;
    scheme.initColors();
    const struct {
        int32 slot;
        uint32 rgb;
    } cases[] = {{0, 0xDEDEDE}, {3, 0x8C8C8C}, {22, 0xEBEBEB}, {25, 0xFF0000},
                 {30, 0xC8C8C8}, {32, 0xFFFFC8}, {35, 0x0000FF}, {38, 0x000000}};
    for (const auto& c : cases) {
        EXPECT_EQ(scheme.getColor(c.slot).getRGB(), c.rgb) << c.slot;
        EXPECT_EQ(scheme.getPen(c.slot).getColor().getRGB(), c.rgb) << c.slot;
    }
}

TEST(Scheme, TheThemeReplacesColoursAndMetricsWhereItHasThem) {
    FullTheme full;
    InstalledTheme installed(&full);
    UScheme scheme;
    scheme.initColors();
    EXPECT_EQ(scheme.getColor(0).getRed(), 29 << 8);    // brush 29
    EXPECT_EQ(scheme.getColor(20).getGreen(), 1 << 8);  // text colour 1
    EXPECT_EQ(scheme.getColor(6), UColor(0));            // no source
    EXPECT_EQ(scheme.getColor(35), UColor(18));          // always blue
    EXPECT_EQ(scheme.getColor(25), UColor(12));          // no highlight: the standard colour stays
    scheme.setMetric(1, 40);
    scheme.initFonts();
    EXPECT_EQ(scheme.getMetric(6), 100);
    EXPECT_EQ(scheme.getMetric(12), 110);
    EXPECT_EQ(scheme.getMetric(1), 40);
}

TEST(Scheme, TheBuiltInHighlightMarksTheSelections) {
    UScheme scheme;
    scheme.initColors();
    EXPECT_EQ(scheme.getColor(25).getRGB(), 0xB5D5FFu);
    EXPECT_EQ(scheme.getColor(30).getRGB(), 0xB5D5FFu);
}

TEST(Scheme, FontsComeFromTheFontTableWithFallBacks) {
    UFont::initStandardFonts();
    UScheme scheme;
    scheme.initFonts();
    UFontDesc* lucida = UFontTable::instance()->findByName("Lucida Grande");
    for (int32 slot : {0, 6, 13}) EXPECT_NE(scheme.getFont(slot).getFontID(), 0) << slot;
    EXPECT_EQ(scheme.getFont(0).getSize(), 13);
    EXPECT_EQ(scheme.getFont(6).getStyle(), 1);
    EXPECT_EQ(scheme.getFont(8).getSize(), 9);

    LanguageSettings::instance().setLanguage(LanguageSettings::kJapanese);
    scheme.initFonts();
    LanguageSettings::instance().setLanguage(LanguageSettings::kEnglish);
    UFontDesc* osaka = UFontTable::instance()->findByName("Osaka");
    const UFontDesc* expected = osaka ? osaka : lucida ? lucida : UFontTable::instance()->getDefaultFont();
    ASSERT_NE(expected, nullptr);
    for (int32 slot = 0; slot < UScheme::kFontCount; ++slot)
        EXPECT_EQ(scheme.getFont(slot).getFontID(), expected->getFontID()) << slot;
    EXPECT_EQ(scheme.getFont(4).getStyle(), 0);
    EXPECT_EQ(scheme.getFont(7).getSize(), 12);
}

TEST(Scheme, CurrentPrefersTheOverrideAndViewsAskTheirRoot) {
    ASSERT_EQ(UScheme::getCurrent(), nullptr);
    UScheme main, dialog;
    UScheme::defaultScheme = &main;
    EXPECT_EQ(UScheme::getCurrent(), &main);
    UScheme::overrideScheme = &dialog;
    EXPECT_EQ(UScheme::getCurrent(), &dialog);
    UView* root = new UView(URect(0, 0, 10, 10), "root");
    UView* child = new UView(URect(0, 0, 5, 5), "child");
    root->addView(child);
    EXPECT_EQ(child->getScheme(), &dialog);
    UScheme::overrideScheme = nullptr;
    EXPECT_EQ(child->getScheme(), &main);
    root->release();
    UScheme::defaultScheme = nullptr;
    EXPECT_EQ(UScheme::getCurrent(), nullptr);
}

TEST(Scheme, StandardControlsComeFromTheRegisteredMakers) {
    UScheme scheme;
    const URect rect(0, 0, 10, 10);
    EXPECT_EQ(scheme.createStandardControl(6, rect, 0, nullptr, "x"), nullptr);
    EXPECT_EQ(scheme.createStandardControl(-1, rect, 0, nullptr, "x"), nullptr);
    static const char* lastText = nullptr;
    UScheme::registerStandardControl(2, [](const URect&, int32, UValue*, const char* text) -> UControl* {
        lastText = text;
        return nullptr;
    });
    scheme.createStandardControl(2, rect, 0, nullptr, "check");
    EXPECT_STREQ(lastText, "check");
    UScheme::registerStandardControl(2, nullptr);
    UScheme::registerStandardControl(7, nullptr);  // outside the kinds: ignored
}

}  // namespace
