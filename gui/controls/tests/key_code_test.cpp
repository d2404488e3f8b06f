// Key combinations: normalising, comparing, packing and both text forms.
#include "controls/ukeycode.h"
#include "services/utranslator.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8 kCommand = UKeyCode::kCommand;
constexpr uint8 kShift = UKeyCode::kShift;
constexpr uint8 kOption = UKeyCode::kOption;
constexpr uint8 kControl = UKeyCode::kControl;

TEST(KeyCode, NormalizeTable) {
    struct Case {
        UKeyCode key;
        UKeyCode expected;
    };
    const Case cases[] = {
        {{'s', 0, kCommand}, {0, 'S' + 80, kCommand}},  // letter becomes capital + 80
        {{'1', 0, kShift}, {0, '1' + 80, kShift}},      // digits keep Shift
        {{'/', 0, kShift}, {'/', 0, 0}},                // Shift is part of the slash
        {{'/', 0, kShift | kCommand}, {'/', 0, kShift | kCommand}},
        {{'x', 40, kCommand}, {0, 40, kCommand}},  // a key code drops the character
        {{0, 0, kCommand}, {0, 0, kCommand}},
    };
    for (const Case& c : cases) {
        UKeyCode key = c.key;
        key.normalize();
        EXPECT_EQ(key, c.expected) << int(c.key.character) << " " << int(c.key.virtualKey);
    }
}

TEST(KeyCode, DiffersTable) {
    EXPECT_TRUE(UKeyCode('a', 0, kCommand).differs(UKeyCode('a', 0, kShift)));
    EXPECT_FALSE(UKeyCode(0, 40, 0).differs(UKeyCode(0, 40, 0)));
    EXPECT_FALSE(UKeyCode('a', 0, 0).differs(UKeyCode('A', 0, 0)));
    EXPECT_TRUE(UKeyCode('a', 0, 0).differs(UKeyCode('b', 0, 0)));
}

TEST(KeyCode, PacksIntoThirtyTwoBits) {
    UKeyCode key(0, 145, kCommand);
    EXPECT_EQ(key.toInt(), 145u << 16 | 4u << 24);
    EXPECT_EQ(UKeyCode::fromInt(key.toInt()), key);
    EXPECT_EQ(UKeyCode::fromInt(0x0A2B00C3), UKeyCode(0xC3, 0x2B, 0x0A));
}

TEST(KeyCode, EnglishTextTable) {
    struct Case {
        UKeyCode key;
        const char* text;
        const char* modifiersOnly;
    };
    const Case cases[] = {
        {{0, 40, kCommand | kShift}, "Command+Shift+F1", "Command+Shift"},
        {{'s', 0, kCommand | kShift}, "Command+Shift+S", "Command+Shift"},
        {{'/', 0, kShift}, "/", ""},  // Shift not shown for a character without case
        {{0, 0, kCommand}, "", "Command"},
        {{0, 62, kControl | kOption}, "Control+Option+Next Track", "Control+Option"},
        {{0, 8, 0}, "Next", ""},
        {{0, 70, kCommand}, "Command+", "Command"},  // codes 65-127 have no name
        {{0x8A, 0, kCommand}, "Command+\xC3\xA4", "Command"},  // Mac Roman a-umlaut
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.toText(false), c.text);
        EXPECT_EQ(c.key.toText(false, true), c.modifiersOnly);
    }
}

TEST(KeyCode, ParsesEnglishTextTable) {
    struct Case {
        const char* text;
        UKeyCode expected;
    };
    const Case cases[] = {
        {"Command+Shift+S", {'S', 'S' + 80, kCommand | kShift}},
        {"Command++", {'+', 0, kCommand}},
        {"Command+Pad +", {0, 35, kCommand}},
        {"Shift", {0, UKeyCode::kShiftKey, 0}},
        {"Ctrl+Alt+Meta+F12", {0, 51, kCommand | kOption | kControl}},
        {"Zebra", {'Z', 'Z' + 80, 0}},  // an unknown word gives its first letter
        {"Command+,", {',', 0, kCommand}},
        {"Next", {0, 8, 0}},
        {"Next Track", {0, 62, 0}},
        {"Command+\xC3\xA4", {0x8A, 0, kCommand}},
        {"", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        UKeyCode key(1, 2, 3);
        key.fromText(c.text, false);
        EXPECT_EQ(key, c.expected) << c.text;
    }
}

TEST(KeyCode, EnglishTextRoundTripsEveryNamedKey) {
    for (int32 code = 1; code <= UKeyCode::kNamedKeyCount; ++code) {
        UKeyCode key(0, uint8(code), kCommand | kOption);
        UKeyCode back;
        back.fromText(key.toText(false), false);
        EXPECT_EQ(back, key) << UKeyCode::keyName(code);
    }
}

TEST(KeyCode, TranslatedNamesMatchWholeTokensAndFallBackToEnglish) {
    UTranslator& translator = UTranslator::instance();
    translator.addTranslation("Option[Key]", UTranslator::kBuiltInLanguage, "Alt");
    translator.addTranslation("Control[Key]", UTranslator::kBuiltInLanguage, "Alt Gr[Key]");
    translator.addTranslation("Del[Key]", UTranslator::kBuiltInLanguage, "Entf");
    ASSERT_TRUE(UKeyCode::buildNameTables());

    EXPECT_EQ(UKeyCode(0, 22, kControl | kOption).toText(true), "Alt Gr+Alt+Entf");
    EXPECT_EQ(UKeyCode(0, 22, kCommand | kShift).toText(true), "Command+Shift+Entf");

    UKeyCode key;
    key.fromText("Alt Gr+Entf", true);
    EXPECT_EQ(key, UKeyCode(0, 22, kControl));  // "Alt" inside "Alt Gr" adds nothing
    key.fromText("Alt+Alt Gr+Shift+Q", true);
    EXPECT_EQ(key, UKeyCode('Q', 'Q' + 80, kControl | kOption | kShift));
    key.fromText("Del", false);
    EXPECT_EQ(key, UKeyCode(0, 22, 0));
}

}  // namespace
