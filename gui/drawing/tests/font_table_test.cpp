// Fonts: the standard fonts, the font table's look-ups and used fonts, the
// descriptors' comparison and stored form, the font-name preference and the
// shared text layouts (measured with the pinned DejaVu Sans only).
#include "base/tests/storedbytes.h"
#include "platform/testkit/fontlibrarysuppressions.h"
#include "drawing/ufontnamesearch.h"
#include "drawing/ufonttable.h"
#include "drawing/utextlayoutcache.h"
#include "platform/testkit/scratchfolder.h"
#include "services/tests/fakeapplicationservices.h"
#include "storage/fmemorystream.h"
#include "storage/tests/streamonlyarchive.h"
#include "values/urect.h"
#include "values/ustringlistvalue.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(StandardFonts, NamesAndIndexes) {
    const std::pair<const char*, int32> cases[] = {
        {"System", 0}, {"geneva", 1}, {"helvetica", 2}, {"COURIER", 3}, {"Times", 4},
        {"Symbol", 5}, {"Times Roman", -1}, {"", -1}, {nullptr, -1},
    };
    for (const auto& [name, index] : cases) EXPECT_EQ(UFont::standardFontIndex(name), index) << (name ? name : "null");
    EXPECT_STREQ(UFont::standardFontName(2), "Helvetica");
    EXPECT_STREQ(UFont::standardFontName(9), "System");
}

TEST(StandardFonts, AnIndexOutsideTheTableCountsAsTheSystemFont) {
    UFont outside(9, 12, 0, 0, 1.0f);
    UFont system(0, 12, 0, 0, 1.0f);
    EXPECT_STREQ(outside.getName(), "Chicago");
    EXPECT_EQ(outside.getFontID(), system.getFontID());
    UFont times(4, 12, 0, 0, 1.0f);
    EXPECT_STREQ(times.getName(), "Times Roman");
}

TEST(Fonts, CopiesShareTheMetricsAndAssignmentReleasesTheOld) {
    UFont font(1, "DejaVu Sans", 12, UFont::kBold, 0, 1.0f);
    UFontMetrics* metrics = font.getMetrics();
    UFont larger(font, 24);
    EXPECT_EQ(larger.getMetrics(), metrics);
    EXPECT_EQ(larger.getSize(), 24);
    EXPECT_EQ(larger.getStyle(), UFont::kBold);
    UFont other;
    UFontMetrics* otherMetrics = other.getMetrics();
    otherMetrics->incRef();
    other = font;
    EXPECT_EQ(otherMetrics->getRefCount(), 1);
    otherMetrics->release();
    EXPECT_EQ(other.getMetrics(), metrics);
    other.addStyle(UFont::kItalic);
    other.removeStyle(UFont::kBold);
    EXPECT_EQ(other.getStyle(), UFont::kItalic);
}

UFontTable* tableOf(std::vector<UFontTable::Listed> listed, const char* preferred = "Lucida Grande") {
    return new UFontTable(listed, preferred);
}

TEST(FontTable, SortsByNameSkipsHiddenFontsAndPicksTheDefault) {
    UFontTable* table = tableOf({{7, "Times"}, {3, ".Hidden"}, {5, "Geneva"}, {9, "Helvetica"}, {4, ""}});
    ASSERT_EQ(table->countFonts(), 3);
    EXPECT_STREQ(table->fontAt(0)->getName(), "Geneva");
    EXPECT_STREQ(table->fontAt(2)->getName(), "Times");
    EXPECT_EQ(table->fontAt(3), nullptr);
    EXPECT_EQ(table->fontAt(-1), nullptr);
    EXPECT_STREQ(table->getDefaultFont()->getName(), "Times") << "no preferred font: the first listed";
    table->release();
    table = tableOf({{7, "Times"}, {8, "Lucida Grande"}});
    EXPECT_STREQ(table->getDefaultFont()->getName(), "Lucida Grande");
    table->release();
    table = tableOf({});
    EXPECT_EQ(table->getDefaultFont(), nullptr);
    table->release();
}

TEST(FontTable, FindsExactlyThenIgnoringCaseThenByPart) {
    UFontTable* table = tableOf({{1, "Geneva"}, {2, "Helvetica Neue"}, {3, "Helvetica"}, {4, "Courier"}});
    const std::pair<const char*, const char*> cases[] = {
        {"helv", "Helvetica"},  {"HELVETICA", "Helvetica"}, {"helvetica neue", "Helvetica Neue"},
        {"ourie", "Courier"},   {"Palatino", nullptr},       {nullptr, nullptr},
    };
    for (const auto& [text, found] : cases) {
        UFontDesc* font = table->findByName(text);
        if (found) {
            ASSERT_NE(font, nullptr) << text;
            EXPECT_STREQ(font->getName(), found) << text;
        } else {
            EXPECT_EQ(font, nullptr) << (text ? text : "null");
        }
    }
    EXPECT_EQ(table->indexOfName("Helvetica"), 2);
    EXPECT_EQ(table->indexOfName("helvetica"), -1);
    EXPECT_EQ(table->indexOfName(""), -1);
    EXPECT_EQ(table->indexOfName(nullptr), -1);
    EXPECT_STREQ(table->fontForAction("Text Font", "Courier")->getName(), "Courier");
    EXPECT_EQ(table->fontForAction("Text Size", "Courier"), nullptr);
    table->release();
}

class ChangeCountingTable : public UFontTable {
public:
    using UFontTable::UFontTable;
    void changed(int32 code) override {
        if (code == kUsedFontsChanged) ++changes;
    }
    int changes = 0;
};

TEST(FontTable, UsedFontsKeepOnePlaceEachAndAPlaceholderForMissingFonts) {
    auto* table = new ChangeCountingTable({{1, "Geneva"}, {2, "Helvetica"}}, "Geneva");
    EXPECT_EQ(table->useFontNamed(nullptr), 0);
    EXPECT_EQ(table->useFontNamed(""), 0);
    EXPECT_EQ(table->useFontNamed("Helvetica"), 0);
    EXPECT_EQ(table->getUsedFont(0), table->fontAt(1)) << "listed fonts are shared";
    EXPECT_EQ(table->useFontNamed("Missing Sans"), 1);
    EXPECT_EQ(table->useFontNamed("Missing Sans"), 1);
    EXPECT_EQ(table->getUsedFonts().size(), 2u);
    EXPECT_EQ(table->getUsedFont(1)->getFontID(), 0);
    EXPECT_EQ(table->getUsedFont(1)->getSize(), 12);
    EXPECT_TRUE(table->isUsedFontNamed(1, "Missing Sans"));
    EXPECT_FALSE(table->isUsedFontNamed(1, "missing sans"));
    EXPECT_EQ(table->getUsedFont(2), nullptr);
    EXPECT_EQ(table->useFont(UFont(2, "Helvetica", 30, 0, 0, 1.0f)), 0);
    EXPECT_EQ(table->indexOfUsed(nullptr), 2) << "the default font";
    EXPECT_EQ(table->changes, 3);
    table->release();
}

std::vector<std::string> entriesOf(const UStringListValue& list) {
    std::vector<std::string> out;
    for (int32 i = 0; i < list.getStringCount(); ++i) out.emplace_back(list.getStringAt(i));
    return out;
}

// The separator follows the used fonts unless the list then ends at index 0.
TEST(FontTable, MenusListUsedFontsThenASeparatorThenEveryAcceptedFont) {
    class NoCourier : public UFontTableFilter {
    public:
        bool accept(const UFontDesc* font) override { return std::string(font->getName()) != "Courier"; }
    } filter;
    UFontTable* table = tableOf({{1, "Geneva"}, {2, "Helvetica"}, {3, "Courier"}});
    table->useFontNamed("Helvetica");
    table->useFontNamed("Courier");
    table->useFontNamed("Missing Sans");
    UStringListValue filtered;
    table->buildMenu(&filtered, &filter);
    EXPECT_EQ(entriesOf(filtered), (std::vector<std::string>{"Helvetica", "Geneva", "Helvetica"}));
    UStringListValue plain;
    table->buildMenu(&plain, nullptr);
    EXPECT_EQ(entriesOf(plain),
              (std::vector<std::string>{"Helvetica", "Courier", "~-~", "Courier", "Geneva", "Helvetica"}));
    table->release();
}

TEST(FontDesc, ComparesByNameWithOtherFontsOnly) {
    UFontDesc helvetica(1, "Helvetica");
    UFontDesc lower(2, "helvetica");
    UFont plain(3, "Helvetica", 9, 0, 0, 1.0f);
    URect notAFont;
    EXPECT_FALSE(helvetica.isEqual(&lower));
    EXPECT_TRUE(helvetica.isEqual(&plain));
    EXPECT_FALSE(helvetica.isEqual(&notAFont));
    EXPECT_EQ(helvetica.compare(&notAFont), -1);
    EXPECT_LT(helvetica.compare(&lower), 0);
    EXPECT_EQ(helvetica.compare(&plain), 0);
}

Bytes storedBytes(UFontDesc& font) {
    FMemoryStream stream;
    stream.byteOrder = Orvanta::FStreamer::kBigEndian;
    StreamOnlyArchive archive(&stream, true);
    EXPECT_TRUE(font.write(&archive));
    return bytesOf(stream);
}

UFontDesc readBack(const Bytes& bytes) {
    auto stream = streamHolding(bytes);
    StreamOnlyArchive archive(stream.get(), false);
    UFontDesc font;
    EXPECT_TRUE(font.read(&archive));
    return font;
}

TEST(FontDesc, StoresTheNumberAndTheNameAndRenamesTheOldNotationFont) {
    const std::pair<const char*, const char*> cases[] = {
        {"DejaVu Sans", "DejaVu Sans"},
        {"Orvanta Notation", "Orvanta Vizad Legacy"},
        {"", ""},
    };
    for (const auto& [stored, read] : cases) {
        UFontDesc font(77, stored);
        const Bytes bytes = storedBytes(font);
        if (*stored) {
            EXPECT_EQ(bytes, int32Bytes(77) + textBytes(stored)) << stored;
        }
        UFontDesc back = readBack(bytes);
        EXPECT_EQ(back.getFontID(), 77);
        EXPECT_STREQ(back.getName(), read);
        EXPECT_STREQ(back.getStoredName(), read);
    }
}

std::string utf16be(const std::string& ascii) {
    std::string bytes;
    for (char c : ascii) bytes += std::string{'\0', c};
    return bytes;
}

TEST(FontNameSearch, PrefersMatchingNamesThenMacintoshThenUnicode) {
    const std::vector<plat::fonts::FontName> names = {
        {3, 1, 0x409, 4, utf16be("Windows Full")},
        {0, 3, 0, 4, utf16be("Unicode Full")},
        {1, 0, 0, 1, "Mac Family"},
        {1, 0, 0, 4, "Mac Full"},
        {1, 1, 11, 4, "Japanese Full"},
    };
    struct Case {
        int32 platform, script, language, code;
        int32 result;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, -1, 4, 0, "Mac Full"},
        {1, 1, -1, 4, 0, "Japanese Full"},
        {-1, -1, -1, 4, 0, "Mac Full"},
        {3, 1, 0x409, 4, 0, "Windows Full"},
        {0, -1, -1, 4, 0, "Unicode Full"},
        {-1, -1, -1, 1, 0, "Mac Family"},
        {-1, 0, -1, 4, UFontNameQuery::kParameterError, ""},
        {-1, -1, -1, 6, UFontNameQuery::kNotFound, ""},
    };
    for (const Case& c : cases) {
        UFontNameQuery query;
        query.platform = c.platform;
        query.script = c.script;
        query.language = c.language;
        query.nameCode = c.code;
        std::string text;
        EXPECT_EQ(findFontName(names, query, text, 1024), c.result) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(FontNameSearch, CutsTheTextToTheBufferWithoutHalfCharacters) {
    const std::vector<plat::fonts::FontName> names = {{1, 0, 0, 4, "Caf\x8E Noir"}};  // é in Mac Roman
    UFontNameQuery query;
    std::string text;
    EXPECT_EQ(findFontName(names, query, text, 1024), 0);
    EXPECT_EQ(text, "Caf\xC3\xA9 Noir");
    EXPECT_EQ(findFontName(names, query, text, 5), 0);
    EXPECT_EQ(text, "Caf");
    EXPECT_EQ(query.platform, 1);
}

UFont dejaVu(int32 size) {
    auto id = plat::fonts::byFamily("DejaVu Sans");
    return UFont(id.value_or(0), "DejaVu Sans", size, 0, 0, 1.0f);
}

TEST(TextLayouts, FontsDifferingOnlyInModeFlagsOrColourShareOneLayout) {
    UFont font = dejaVu(13);
    plat::fonts::TextLayout* layout = font.getTextLayout();
    ASSERT_NE(layout, nullptr);
    const int32 entries = UTextLayoutCache::instance().count();
    UFont moded(font);
    moded.setTextMode(1);
    moded.setFlags(UFont::kSymbolMapping);
    moded.setScale(2.0f);
    EXPECT_EQ(moded.getTextLayout(), layout);
    UFont red(font);
    red.setColor(UColor(0xFF0000u));
    EXPECT_EQ(red.getTextLayout(), layout);
    UFont bold(font);
    bold.addStyle(UFont::kBold);
    EXPECT_NE(bold.getTextLayout(), layout);
    EXPECT_EQ(UTextLayoutCache::instance().count(), entries + 1);
    layout->setText("Lumora");
    EXPECT_GT(layout->width(), 0);
}

}  // namespace

namespace {

// The table of this machine's fonts; only the pinned DejaVu faces are named.
TEST(InstalledFontTable, ListsFullNamesSortedWithTheStandInOfThePreferredDefault) {
    UFontTable* table = UFontTable::instance();
    ASSERT_GT(table->countFonts(), 0);
    UFontDesc* sans = table->findByName("DejaVu Sans");
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(sans->getFontID(), plat::fonts::byFamily("DejaVu Sans").value());
    EXPECT_EQ(table->getDefaultFont(), sans);
    for (int32 i = 1; i < table->countFonts(); ++i) {
        EXPECT_LE(table->fontAt(i - 1)->compare(table->fontAt(i)), 0);
        EXPECT_NE(table->fontAt(i)->getName()[0], '.');
    }
}

TEST(InstalledFontTable, StandardFontsResolveThroughTheAliases) {
    UFont::initStandardFonts();
    const int32 sans = plat::fonts::byFamily("DejaVu Sans").value();
    EXPECT_EQ(UFont::standardFontID(0), sans) << "the interface font";
    EXPECT_EQ(UFont::standardFontID(2), sans) << "Helvetica";
    EXPECT_EQ(UFont::standardFontID(3), plat::fonts::byFamily("DejaVu Sans Mono").value()) << "Courier";
    EXPECT_STREQ(UFont::standardFontTableName(0), "Chicago");
    UFont::setJapaneseInterface(true);
    EXPECT_STREQ(UFont::standardFontTableName(1), "Osaka");
    UFont::setJapaneseInterface(false);
}

TEST(InstalledFontTable, AFontWithoutIdentifierDrawsWithTheDefaultFont) {
    UFont unchosen;
    unchosen.setSize(11);
    ASSERT_NE(unchosen.getTextLayout(), nullptr);
    EXPECT_STREQ(unchosen.getName(), "DejaVu Sans");
    EXPECT_EQ(unchosen.getFontID(), UFontTable::instance()->getDefaultFont()->getFontID());
}

}  // namespace

namespace {

TEST(InstalledFontTable, TheProgramsOwnFontsFolderIsActivatedFirst) {
    ScratchFolder program;
    std::filesystem::create_directory(program / "fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", program / "fonts/Own.ttf");
    UFontTable::destroyInstance();
    const int32 before = UFontTable::instance()->countFonts();
    UFontTable::destroyInstance();
    {
        FakeApplicationServices services(program.path(), program.path());
        EXPECT_EQ(UFontTable::instance()->countFonts(), before + 1);
    }
    UFontTable::destroyInstance();
}

}  // namespace
