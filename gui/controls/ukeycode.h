// UKeyCode, one key combination: a character or a named key, plus modifier
// keys, handed by value to key handlers. Key commands, edit modifiers and the key-command editors keep keys in
// this three-byte form, pack them into 32 bits to find them, and write them
// as text either with the fixed English names (files) or with the names of
// the user's language (what users see).
//
// The character byte is Mac Roman, as the stored key files have it; text
// forms are UTF-8 and convert at that boundary.
#pragma once

#include "base/ftypes.h"

#include <string>
#include <string_view>

class UKeyCode {
public:
    static constexpr uint8 kShift = 0x1;
    static constexpr uint8 kOption = 0x2;
    static constexpr uint8 kCommand = 0x4;
    static constexpr uint8 kControl = 0x8;

    // Named keys take the codes 1 to 64; digits and capital letters the
    // character plus this offset.
    static constexpr int32 kNamedKeyCount = 64;
    static constexpr uint8 kCharacterCodeOffset = 80;
    // Named keys the routing of keys and focus and the controls look at.
    static constexpr uint8 kTab = 2;
    static constexpr uint8 kReturn = 4;
    static constexpr uint8 kSpace = 7;
    static constexpr uint8 kEnd = 9;
    static constexpr uint8 kHome = 10;
    static constexpr uint8 kLeftArrow = 11;
    static constexpr uint8 kUpArrow = 12;
    static constexpr uint8 kRightArrow = 13;
    static constexpr uint8 kDownArrow = 14;
    static constexpr uint8 kPageUp = 15;
    static constexpr uint8 kPageDown = 16;
    static constexpr uint8 kPadPlus = 35;
    static constexpr uint8 kPadMinus = 37;
    static constexpr uint8 kShiftKey = 54;
    static constexpr uint8 kCommandKey = 55;
    static constexpr uint8 kOptionKey = 56;

    constexpr UKeyCode() = default;
    constexpr UKeyCode(uint8 character, uint8 virtualKey, uint8 modifiers)
        : character(character), virtualKey(virtualKey), modifiers(modifiers) {}

    // Character in bits 0-7, key code in bits 16-23, modifiers in bits 24-31.
    uint32 toInt() const;
    static UKeyCode fromInt(uint32 packed);

    // Digits and letters become key codes, any character goes once a key
    // code is known, and Shift folds into characters that have no case.
    void normalize();
    // Whether the two keys are different combinations.
    bool differs(const UKeyCode& other) const;
    bool isEmpty() const { return character == 0 && virtualKey == 0 && modifiers == 0; }
    // Only modifiers, no key.
    bool hasNoKey() const { return character == 0 && virtualKey == 0; }

    // [main-thread] "Command+Shift+S" and the like; translated uses the names
    // of the user's language once buildNameTables ran.
    std::string toText(bool translated, bool modifiersOnly = false) const;
    // [main-thread] Replaces this key by the key the text names.
    void fromText(std::string_view text, bool translated);

    // The English name of a named key (1 to 64), null for other codes.
    static const char* keyName(int32 code);
    // [main-thread] The start-up routine "UKeyCode": fills the translated
    // name tables from the translator. Always true.
    static bool buildNameTables();

    friend bool operator==(const UKeyCode&, const UKeyCode&) = default;

    uint8 character = 0;
    uint8 virtualKey = 0;
    uint8 modifiers = 0;
};
