#include "controls/support/uformatstring.h"
#include "drawing/tests/recordingdevice.h"
#include "drawing/upoint.h"
#include "platform/testkit/fontlibrarysuppressions.h"
#include "services/languagesettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character 7 pixels wide and lines 11 pixels high (12 with the gap),
// as a bitmap font measures.
class FixedWidthLayout : public UFormatString {
public:
    FixedWidthLayout(const char* text, int32 width, int32 height = 100)
        : UFormatString(nullptr, URect(0, 0, width, height), UFont()) {
        setText(text);
    }
    int32 getTextWidth(const char* text) override {
        int32 characters = 0;
        for (const char* p = text; p && *p; ++p) characters += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
        return characters * 7;
    }
    void getTextRect(const char* text, URect& out) override { out = URect(0, 0, getTextWidth(text), 11); }

    std::vector<std::string> all() const {
        std::vector<std::string> out;
        for (int32 i = 0; i < getLineCount(); ++i) out.push_back(getLine(i));
        return out;
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(TextLayout, BreaksLinesAtSpacesAndExplicitBreaks) {
    const struct {
        const char* name;
        const char* text;
        int32 width;
        Lines lines;
    } cases[] = {
        {"fits on one line", "one two", 100, {"one two"}},
        {"word wraps", "one two three", 49, {"one two", "three"}},
        {"a word wider than the line", "abcdefghijkl xy", 30, {"abcdefghijkl", "xy"}},
        {"CR LF breaks once", "a\r\nb", 100, {"a", "b"}},
        {"LF CR breaks once", "a\n\rb", 100, {"a", "b"}},
        {"CR CR adds an empty line", "a\r\rb", 100, {"a", "", "b"}},
        {"LF LF adds an empty line", "a\n\nb", 100, {"a", "", "b"}},
        {"a break at the end adds no line", "a\n", 100, {"a"}},
        {"two breaks at the end add one", "a\n\n", 100, {"a", ""}},
        {"leading tabs become spaces", "\t\tx", 200, {"          x"}},
        {"tabs inside stay", "a\tb", 200, {"a\tb"}},
        {"spaces after a wrap are skipped", "aaaa    bbbb", 30, {"aaaa", "bbbb"}},
        {"UTF-8 words stay whole", "\xC3\xA9t\xC3\xA9 \xC3\xA0 \xC3\xA9t\xC3\xA9", 40, {"\xC3\xA9t\xC3\xA9 \xC3\xA0", "\xC3\xA9t\xC3\xA9"}},
        {"nothing fits", "ab cd", -5, {"ab", "cd"}},
        {"a tab wider than the line", "\tab", 0, {"     ab"}},
        {"null", nullptr, 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixedWidthLayout layout(c.text, c.width);
        EXPECT_EQ(layout.all(), c.lines);
        if (!c.lines.empty()) {
            EXPECT_EQ(layout.getLineHeight(), 12);
        }
    }
}

TEST(TextLayout, DoubleByteTextBreaksBetweenCharacters) {
    LanguageSettings::instance().setLanguage(LanguageSettings::kJapanese);
    // Three-byte characters, each 7 pixels wide: three fit in 21 pixels.
    const char* text = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\\n\xE5\xAD\x97";
    FixedWidthLayout layout(text, 21);
    EXPECT_EQ(layout.all(), (Lines{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE3\x81\xAE\xE6\x96\x87", "\xE5\xAD\x97"}));
    EXPECT_EQ(layout.getLineHeight(), 13);
    FixedWidthLayout narrow("\xE6\x97\xA5\xE6\x9C\xAC", 3);  // wider than the line: one each
    EXPECT_EQ(narrow.getLineCount(), 2);
    LanguageSettings::instance().setLanguage(LanguageSettings::kEnglish);
}

TEST(TextLayout, DrawsLinesInPlace) {
    const struct {
        const char* name;
        int16 flags;
        Lines calls;
    } cases[] = {
        {"centred block", 0,
         {"drawStringInRect a 0 12 70 24 m1", "drawStringInRect b 0 24 70 36 m1", "drawStringInRect c 0 36 70 48 m1"}},
        {"from the top, right aligned", 0x12,
         {"drawStringInRect a 0 0 70 12 m1", "drawStringInRect b 0 12 70 24 m1", "drawStringInRect c 0 24 70 36 m1"}},
        {"from the bottom", 0x21,
         {"drawStringInRect c 0 48 70 60 m1", "drawStringInRect b 0 36 70 48 m1", "drawStringInRect a 0 24 70 36 m1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixedWidthLayout layout("a\nb\nc", 70, 60);
        RecordingDevice device;
        layout.draw(&device, c.flags);
        EXPECT_EQ(device.calls, c.calls);
    }
    FixedWidthLayout gap("a\n\nc", 70, 10);  // empty lines take their place; too tall: not centred
    RecordingDevice device;
    gap.draw(&device, 0);
    EXPECT_EQ(device.calls, (Lines{"drawStringInRect a 0 0 70 12 m1", "drawStringInRect c 0 24 70 36 m1"}));
}

TEST(TextLayout, LinesCanBeCutAndMeasured) {
    FixedWidthLayout layout("one\n\n\ntwo three\nfour", 200);
    EXPECT_EQ(layout.getMaxLineWidth(), 9 * 7);
    EXPECT_EQ(layout.removeLeadingLines(1), 3);
    EXPECT_EQ(layout.all(), (Lines{"two three", "four"}));
    layout.truncateLines(1);
    EXPECT_EQ(layout.all(), (Lines{"two three"}));

    UFont font;
    UPoint size;
    EXPECT_TRUE(UFormatString::measureText("wide line\nx", font, size));
    EXPECT_GT(size.x, 0);
    EXPECT_EQ(size.y, 2 * UFormatString::measureTextHeight("x", 1000, font));
    EXPECT_FALSE(UFormatString::measureText(nullptr, font, size));
    EXPECT_EQ(UFormatString::measureTextHeight(nullptr, 100, font), 0);
}

TEST(TextLayout, LongTextsAreShortenedWithDots) {
    const struct {
        const char* text;
        int32 width;
        int32 mode;
        bool answer;
        const char* result;
    } cases[] = {
        {"short12", 10, 0, false, "short12"},                                 // 7 characters
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 10, 0, false, nullptr},  // 7 characters, 14 bytes
        {"fits in it", 100, 0, true, "fits in it"},
        {"abcdefghijklmnopqrst", 70, 0, true, "abcd...st"},  // strictly narrower
        {"abcdefghijklmnopqrst", 70, 1, true, "abc...rst"},
        {"abcdefghijklmnopqrst", 22, 1, true, "..."},
        {"abcdefghi", 29, 1, true, "...i"},
        {"abcdefghijklmnopqrst", 1, 1, true, "abcdefghijklmnopqrst"},  // nothing fits
        {"abcdefghijklmnopqrst", 70, 3, true, "abcdefghijklmnopqrst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingDevice device;  // 7 pixels a byte
        Orvanta::String text(c.text);
        EXPECT_EQ(UFormatString::fitStringToWidth(&device, text, URect(0, 0, c.width, 10), c.mode), c.answer);
        EXPECT_STREQ(text.text(), c.result ? c.result : c.text);
    }
}
