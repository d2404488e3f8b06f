// Entity references: the table's Mac OS Roman bytes, references in attribute
// values as the reader decodes them, and the text filter used for character
// data.
#include "platform/text/textcodec.h"
#include "storage/xmlentities.h"
#include "xmltrace.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

// The Latin-1 names follow their characters from U+00A0 on; the table has
// no "shy" or "Acirc" and adds "half" beside "frac12".
TEST(XmlEntityTable, LatinNamesHoldMacRomanBytes) {
    const auto entities = xmlEntities();
    ASSERT_EQ(entities.size(), 129u);
    ASSERT_STREQ(entities[34].name, "nbsp");
    char16_t character = 0xA0;
    for (size_t i = 34; i < entities.size(); ++i) {
        const std::string name = entities[i].name;
        if (name == "half") --character;
        std::string bytes;
        const bool mapped = plat::text::encode(plat::text::Charset::MacRoman, std::u16string(1, character), bytes);
        uint8 expected = mapped ? uint8(bytes[0]) : 255;
        // No-break space and the two capital A names keep the bytes the
        // program's files were written with.
        if (name == "nbsp") expected = 255;
        if (name == "Agrave") expected = 231;
        if (name == "Aacute") expected = 229;
        EXPECT_EQ(entities[i].value, expected) << name;
        EXPECT_TRUE(entities[i].escape) << name;
        character += name == "not" || name == "Aacute" ? 2 : 1;
    }
    EXPECT_EQ(character, 0x100);
}

TEST(XmlEntityTable, NamesAreUnique) {
    std::set<std::string> names;
    for (const XmlEntity& entity : xmlEntities()) EXPECT_TRUE(names.insert(entity.name).second) << entity.name;
}

TEST(XmlEntityTable, Replacements) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"lt", 60},     {"quot", 34},  {"nl", 10},     {"cr", 13},       {"dollar", 36}, {"tilde", 126},
        {"#x41", 65},   {"#65", 65},   {"#8364", 0xAC}, {"#x20AC", 0xAC}, {"#-1", 255},   {"Agrave", 231},
        {"eacute", 142}, {"curren", 219}, {"nbsp", 255}, {"iquest", 192}, {"foo", 0},     {"Acirc", 0},
        {"shy", 0},     {"#", 0},      {"#x", 0},      {"#xzz", 0},      {"#0", 0},      {"#256", 0},
        {"LT", 0},      {"", 0},
    };
    for (const auto& [reference, byte] : cases) EXPECT_EQ(xmlEntityReplacement(reference), byte) << reference;
}

// In attribute values, left to right; what gives no byte stays as written.
TEST(XmlEntityDecoding, AttributeValues) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&lt;&#x41;&#65;", "<AA"},
        {"&#8364;", "\xAC"},
        {"&Agrave;", "\xE7"},
        {"&foo;&Acirc;", "&foo;&Acirc;"},
        {"&foo&lt;", "&foo<"},
        {"a&amp;lt;", "a&lt;"},
        {"tail &lt", "tail &lt"},
        {"&lt; then &", "< then &"},
        {"&#0;", "&#0;"},
        {"", ""},
    };
    for (const auto& [raw, decoded] : cases) {
        const Trace trace = traceDocument("<a v=\"" + raw + "\"/>");
        EXPECT_EQ(trace.events, (Events{"<a v=\"" + decoded + "\"/>"})) << raw;
    }
}

std::string filtered(uint32 flags, const std::string& text) {
    std::string out(text.size(), '?');
    out.resize(size_t(FXmlParser::decodeText(flags, text.data(), int32(text.size()), out)));
    return out;
}

TEST(XmlTextFilter, BreaksAndBlanks) {
    const uint32 spaces = FXmlParser::kBreaksToSpaces;
    EXPECT_EQ(filtered(spaces, "a\r\n   b"), "a b");
    EXPECT_EQ(filtered(0, "a\r\n   b"), "a\nb");
    EXPECT_EQ(filtered(0, "  \t lead"), "lead");
    EXPECT_EQ(filtered(0, "a\n\n\nb"), "a\n\nb");
    EXPECT_EQ(filtered(spaces, "in  side\t"), "in  side\t");
}

TEST(XmlTextFilter, References) {
    const uint32 entities = FXmlParser::kDecodeEntities;
    EXPECT_EQ(filtered(entities, "x &lt; y"), "x < y");
    EXPECT_EQ(filtered(0, "x &lt; y"), "x &lt; y");
    EXPECT_EQ(filtered(entities, "&eacute;t&#xe9;"), "\x8Et\xE9");
    EXPECT_EQ(filtered(entities, "&123456789;"), "&123456789;");   // nine bytes: looked up, unknown
    EXPECT_EQ(filtered(entities, "&#00000065;"), "A");             // nine bytes
    EXPECT_EQ(filtered(entities, "&#000000065;"), "&#000000065;"); // ten bytes: no reference
    EXPECT_EQ(filtered(entities, "&l t;"), "&l t;");
    EXPECT_EQ(filtered(entities, "&lt"), "&lt");
}

// The output never grows past what the caller gave, however small.
TEST(XmlTextFilter, BoundedOutput) {
    std::array<char, 3> out{};
    EXPECT_EQ(FXmlParser::decodeText(0, "abcdef", 6, out), 3);
    EXPECT_EQ(std::string(out.data(), 3), "abc");
    EXPECT_EQ(FXmlParser::decodeText(0, nullptr, 6, out), 0);
    EXPECT_EQ(FXmlParser::decodeText(0, "abc", 0, out), 0);
}

}  // namespace
