// The font services, measured with the pinned DejaVu faces only.
#include "platform/fonts/fonts.h"
#include "platform/testkit/fontlibrarysuppressions.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr const char* kPinnedFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

plat::fonts::FontId dejaVuSans() {
    auto id = plat::fonts::byFamily("DejaVu Sans");
    EXPECT_TRUE(id.has_value());
    return id.value_or(0);
}

TEST(FontServices, MacFamiliesMapToInstalledOnes) {
    const std::pair<const char*, const char*> cases[] = {
        {"Lucida Grande", "DejaVu Sans"}, {"helvetica", "DejaVu Sans"}, {"Monaco", "DejaVu Sans Mono"},
        {"Times Roman", "DejaVu Serif"},  {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const auto& [asked, family] : cases) {
        EXPECT_EQ(plat::fonts::aliasFor(asked), family) << asked;
        auto id = plat::fonts::byFullName(asked);
        ASSERT_TRUE(id.has_value()) << asked;
        EXPECT_EQ(plat::fonts::familyOf(*id), family) << asked;
    }
    EXPECT_FALSE(plat::fonts::byFamily("No Such Family").has_value());
}

TEST(FontServices, EmMetricsComeFromTheFaceTables) {
    plat::fonts::EmMetrics m = plat::fonts::metrics(dejaVuSans());
    EXPECT_NEAR(m.ascent, 1901.0 / 2048, 1e-5);
    EXPECT_NEAR(m.descent, 483.0 / 2048, 1e-5);
    EXPECT_GT(m.capHeight, 0.6f);
    EXPECT_GT(m.xHeight, 0.4f);
    EXPECT_GT(m.maxAdvance, m.avgAdvance);
    EXPECT_LT(m.underlinePos, 0.0f);
    plat::fonts::EmMetrics none = plat::fonts::metrics(0);
    EXPECT_EQ(none.ascent, 0.0f);
}

TEST(FontServices, TheNameTableHoldsTheFullName) {
    std::vector<std::string> fullNames;
    for (const plat::fonts::FontName& name : plat::fonts::names(dejaVuSans()))
        if (name.nameCode == 4) fullNames.push_back(name.text);
    const std::string utf16 = {0, 'D', 0, 'e', 0, 'j', 0, 'a', 0, 'V', 0, 'u', 0, ' ', 0, 'S', 0, 'a', 0, 'n', 0, 's'};
    EXPECT_EQ(fullNames, (std::vector<std::string>{"DejaVu Sans", utf16})) << "Macintosh, then Windows";
    EXPECT_TRUE(plat::fonts::names(0).empty());
}

TEST(FontServices, TextWidthsAreRepeatable) {
    plat::fonts::FontSpec spec;
    spec.family = "DejaVu Sans";
    spec.size = 12;
    plat::fonts::TextLayout layout(spec, {0, 0, 0});
    ASSERT_TRUE(layout.valid());
    layout.setText("Hello");
    const double width = layout.width();
    EXPECT_GT(width, 25);
    EXPECT_LT(width, 35);
    plat::fonts::TextLayout again(spec, {1, 0, 0});
    again.setText("Hello");
    EXPECT_EQ(again.width(), width);
    spec.size = 24;
    plat::fonts::TextLayout twice(spec, {0, 0, 0});
    twice.setText("Hello");
    // Hinting rounds each glyph's advance to whole pixels.
    EXPECT_NEAR(twice.width(), 2 * width, 5);
    EXPECT_NEAR(layout.ascent() + layout.descent(), layout.height(), 1e-9);
}

TEST(FontServices, ActivatingAFolderAddsItsFacesForThisProcess) {
    ScratchFolder folder;
    EXPECT_FALSE(plat::fonts::activateFolder(folder / "missing"));
    std::filesystem::copy_file(kPinnedFile, folder / "Copy.ttf");
    const size_t before = plat::fonts::all().size();
    EXPECT_TRUE(plat::fonts::activateFolder(folder.path()));
    EXPECT_EQ(plat::fonts::all().size(), before + 1);
}

}  // namespace
