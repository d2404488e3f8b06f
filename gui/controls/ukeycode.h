// UKeyCode, the three-byte key record handed by value to key handlers: the
// character (0 for keys without one), the virtual key (the 1-based position
// in the key-name table) and the modifier bits.
#pragma once

#include "base/ftypes.h"

struct UKeyCode {
    // Virtual keys named by the routing of keys and focus.
    enum VirtualKey : uint8 {
        kTab = 2,
        kReturn = 4,
        kSpace = 7,
        kEnd = 9,
        kHome = 10,
        kLeftArrow = 11,
        kUpArrow = 12,
        kRightArrow = 13,
        kDownArrow = 14,
        kPageUp = 15,
        kPageDown = 16,
        kPadPlus = 35,
        kPadMinus = 37,
        kShiftKey = 54,
        kCommandKey = 55,
        kOptionKey = 56,
    };
    // Modifier bits.
    enum Modifier : uint8 { kShift = 1, kOption = 2, kCommand = 4, kControl = 8 };

    uint8 character = 0;
    uint8 virtualKey = 0;
    uint8 modifiers = 0;
};
