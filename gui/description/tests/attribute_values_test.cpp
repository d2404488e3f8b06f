// Typed attribute values: reading, writing, word lists and the control getters.
#include "base/cmarray.h"
#include "elementtesting.h"
#include "description/attributevalues.h"
#include "description/fcontrolnode.h"
#include "description/fviewnode.h"
#include "drawing/ucolor.h"
#include "drawing/uscheme.h"
#include "storage/fmemorystream.h"
#include "storage/fxmlattribute.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

struct IntCase {
    const char* value;
    int32 expected;
};

TEST(AttributeValues, IntegersWithHexadecimalOption) {
    const IntCase cases[] = {{"#FF", 255},        {"#ff", 255},          {"12abc", 12},      {"abc", -7},
                             {"", -7},            {" -42", -42},         {"#", -7},          {"#FFFFFFFF", -1},
                             {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"#123456789AB", -1}, {"#0x1f", 31}};
    for (const IntCase& test : cases) {
        const AttributeListPtr list = listOf({{"value", test.value}});
        EXPECT_EQ(getIntAttribute(*list, "value", -7), test.expected) << test.value;
    }
    EXPECT_EQ(getIntAttribute(*listOf({}), "value", -7), -7);
}

TEST(AttributeValues, PointsAndRectanglesAreAllOrNothing) {
    const AttributeListPtr list = listOf({{"three", "1,2,3"}, {"stars", "*,*,*,*"}, {"four", "1, -2,3,40"},
                              {"point", "5,6"}, {"single", "5"}, {"spaced", "5 ,6"}});
    URect rect(9, 9, 9, 9);
    EXPECT_FALSE(readRectAttribute(*list, "three", rect));
    EXPECT_EQ(rect, URect(9, 9, 9, 9));
    EXPECT_TRUE(readRectAttribute(*list, "stars", rect));
    EXPECT_EQ(rect, URect(INT_MAX, INT_MAX, INT_MAX, INT_MAX));
    EXPECT_TRUE(readRectAttribute(*list, "four", rect));
    EXPECT_EQ(rect, URect(1, -2, 3, 40));
    EXPECT_FALSE(readRectAttribute(*list, "absent", rect));

    UPoint position;
    int32 width = 0, height = 0;
    EXPECT_TRUE(readPositionSizeAttribute(*list, "four", position, width, height));
    EXPECT_EQ(position, UPoint(1, -2));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 40);

    UPoint point(1, 1);
    EXPECT_TRUE(readPointAttribute(*list, "point", point));
    EXPECT_EQ(point, UPoint(5, 6));
    for (const char* key : {"single", "spaced", "absent"}) {
        EXPECT_FALSE(readPointAttribute(*list, key, point)) << key;
        EXPECT_EQ(point, UPoint(5, 6));
    }
}

TEST(AttributeValues, WritersFormatEachType) {
    AttributeListPtr list(initAttributeList());
    setIntAttribute(*list, "int", -3);
    setHexOrIntAttribute(*list, "hex", 0xABC, true);
    setHexOrIntAttribute(*list, "dec", 0xABC, false);
    setPointAttribute(*list, "point", UPoint(4, -5));
    setRectAttribute(*list, "rect", URect(1, 2, 3, 4));
    setPositionSizeAttribute(*list, "possize", UPoint(1, 2), 30, 40);
    setColorAttribute(*list, "color", UColor(uint32(0x123456)));
    appendAttribute(*list, "words", "one", '|');
    appendAttribute(*list, "words", "two", '|');
    appendAttribute(*list, "words", "", '|');
    const std::pair<const char*, const char*> expected[] = {
        {"int", "-3"},        {"hex", "#ABC"},         {"dec", "2748"},       {"point", "4,-5"},
        {"rect", "1,2,3,4"}, {"possize", "1,2,30,40"}, {"color", "#123456"}, {"words", "one|two"}};
    ASSERT_EQ(attributeCount(*list), int32(std::size(expected)));
    for (int32 index = 0; index < attributeCount(*list); ++index) {
        EXPECT_STREQ(attributeNameAt(*list, index), expected[index].first);
        EXPECT_STREQ(findAttribute(*list, expected[index].first), expected[index].second);
    }
    EXPECT_EQ(attributeNameAt(*list, attributeCount(*list)), nullptr);
}

TEST(AttributeValues, SetReplacesTheFirstOfAKeyInPlace) {
    AttributeListPtr list(initAttributeList());
    list->add(new FXmlAttribute("a", "1"));
    list->add(new FXmlAttribute("b", ""));
    list->add(new FXmlAttribute("a", "2"));
    setAttribute(*list, "a", "3");
    setAttribute(*list, "c", nullptr);
    EXPECT_STREQ(findAttribute(*list, "a"), "3");
    EXPECT_STREQ(static_cast<FXmlAttribute*>(list->at(2))->value.text(), "2");
    EXPECT_STREQ(findAttribute(*list, "b"), "");
    EXPECT_STREQ(findAttribute(*list, "c"), "");
    EXPECT_STREQ(attributeNameAt(*list, 3), "c");
    EXPECT_EQ(findAttribute(*list, "d"), nullptr);
}

TEST(AttributeValues, ColoursByTextSchemeSlotOrSchemeName) {
    UScheme look;
    UScheme::defaultScheme = &look;
    UScheme* scheme = UScheme::getCurrent();
    UColor named(uint32(0x010203));
    scheme->setNamedColor("Test Skin Colour", named);
    const AttributeListPtr list = listOf({{"hex", "#102030"}, {"slot", "windowback"}, {"named", "Test Skin Colour"}, {"none", "nocolour"}});
    UColor out;
    EXPECT_TRUE(readColorAttribute(*list, "hex", out));
    EXPECT_EQ(out, UColor(uint32(0x102030)));
    EXPECT_TRUE(readColorAttribute(*list, "slot", out));
    EXPECT_EQ(out, scheme->getColor(UScheme::getColorIndex("windowback")));
    EXPECT_EQ(UScheme::getColorIndex("windowback"), 17);
    EXPECT_TRUE(readColorAttribute(*list, "named", out));
    EXPECT_EQ(out, named);
    const UColor before = out;
    EXPECT_FALSE(readColorAttribute(*list, "none", out));
    EXPECT_FALSE(readColorAttribute(*list, "absent", out));
    EXPECT_EQ(out, before);
    UScheme::defaultScheme = nullptr;
    EXPECT_FALSE(readColorAttribute(*list, "slot", out));
}

constexpr StyleWord kExpandWords[] = {{"title", 0x1}, {"expand", 0x10}, {"left", 0x100}};

struct WordCase {
    const char* text;
    uint32 expected;
};

TEST(AttributeValues, StyleWordsCountOnlyTheirFirstOccurrenceAsAWord) {
    const WordCase cases[] = {{"title-expand", 0x11},  {"leftx left", 0},     {"xleft", 0},
                              {"title|left", 0x101},   {"", 0},               {"TITLE", 0},
                              {"expand,title", 0x11},  {"titles expand", 0x10}};
    for (const WordCase& test : cases) EXPECT_EQ(parseStyleWords(test.text, kExpandWords), test.expected) << test.text;
    EXPECT_EQ(parseStyleWords(nullptr, kExpandWords), 0u);

    Orvanta::String words;
    formatStyleWords(0x111, kExpandWords, words);
    EXPECT_STREQ(words.text(), "title|expand|left");
    formatStyleWords(0x1000, kExpandWords, words);
    EXPECT_STREQ(words.text(), "");
}

TEST(AttributeValues, AnimationFlags) {
    EXPECT_EQ(parseAnimationFlags("repeat forward done-draw-nothing"), 0x211);
    EXPECT_EQ(parseAnimationFlags("once"), 0);
    EXPECT_EQ(parseAnimationFlags(nullptr), 0);
}

std::unique_ptr<FControlNode> controlWith(AttributePairs pairs) { return readFrom<FControlNode>(pairs); }

struct StyleCase {
    const char* value;
    uint32 expected;
};

TEST(ControlNodeAttributes, ButtonStyles) {
    const StyleCase cases[] = {{"onoff immediate", 0x101}, {"toggle edit", 0x22000}, {"off", 3},
                               {"push", 0},                 {"menu commandmenu", 5}, {"clickthrough", 0x2000}};
    for (const StyleCase& test : cases) {
        uint32 out = 99;
        EXPECT_TRUE(controlWith({{"style", test.value}})->getButtonStyle(out)) << test.value;
        EXPECT_EQ(out, test.expected) << test.value;
    }
    uint32 out = 99;
    EXPECT_FALSE(controlWith({})->getButtonStyle(out));
    EXPECT_EQ(out, 0u);
}

TEST(ControlNodeAttributes, Justification) {
    const StyleCase cases[] = {{"center", 0}, {"center left", 0x1}, {"leftish", 0}, {"bottom wordwrap", 0x60}};
    for (const StyleCase& test : cases) {
        uint32 out = 99;
        EXPECT_TRUE(controlWith({{"just", test.value}})->getJustification(out)) << test.value;
        EXPECT_EQ(out, test.expected) << test.value;
    }
    uint32 out = 99;
    EXPECT_FALSE(controlWith({{"just", ""}})->getJustification(out));
    EXPECT_EQ(out, 99u);
}

TEST(ControlNodeAttributes, FrameAndDisplayStylesAndPlainValues) {
    const auto node = controlWith({{"name", "Gain"}, {"style", "border led immediate"}, {"class", "UKnob"}, {"steps", "12x"}});
    uint32 out = 0;
    EXPECT_TRUE(node->getFrameStyle(out));
    EXPECT_EQ(out, 0x21u);
    EXPECT_TRUE(node->getDisplayStyle(out));
    EXPECT_EQ(out, 0x8021u);
    Orvanta::String text;
    EXPECT_TRUE(node->getClassName(text));
    EXPECT_STREQ(text.text(), "UKnob");
    EXPECT_FALSE(node->getAttributeText("absent", text));
    int32 number = 0;
    EXPECT_TRUE(node->getIntAttribute("steps", number));
    EXPECT_EQ(number, 12);
    EXPECT_FALSE(node->getIntAttribute("absent", number));
    EXPECT_STREQ(node->getName().text(), "Gain");
    EXPECT_FALSE(controlWith({})->getFrameStyle(out));
    EXPECT_EQ(out, 0u);
    EXPECT_STREQ(FControlNode().getAttribute("style"), "");
}

TEST(AttributeValues, BinaryListRoundTripAndFailure) {
    const AttributeListPtr source = listOf({{"name", "A"}, {"data", ""}, {"style", "border"}});
    FMemoryStream stream;
    ASSERT_TRUE(writeAttributeList(*source, stream));
    stream.rewind();
    AttributeListPtr read(initAttributeList());
    ASSERT_TRUE(readAttributeList(*read, stream));
    ASSERT_EQ(attributeCount(*read), 3);
    EXPECT_STREQ(findAttribute(*read, "style"), "border");

    // A count larger than the pairs present keeps what was read and fails.
    FMemoryStream cut;
    cut.writeInt32(5);
    Orvanta::String("key").writeToStream(cut);
    Orvanta::String("value").writeToStream(cut);
    cut.rewind();
    AttributeListPtr partial(initAttributeList());
    EXPECT_FALSE(readAttributeList(*partial, cut));
    EXPECT_STREQ(findAttribute(*partial, "key"), "value");
}

TEST(AttributeValues, ElementTextHoldsOnlyNonEmptyValues) {
    FViewNode view;
    view.setName("Main");
    Orvanta::String text;
    formatElementText(view, text);
    EXPECT_STREQ(text.text(), "<view name=\"Main\"/>");
}

}  // namespace
