// Test kit: keys and wheel turns injected as the window system would queue
// them, and the polled input state scripted for the length of a scope.
#pragma once

#include "platform/testkit/eventinjection.h"
#include "platform/ui/input.h"

inline void injectKey(plat::ui::KeyEventKind kind, plat::ui::Key key, char32_t typed, plat::ui::Modifiers mods = {}) {
    injectEvent(plat::ui::EventClass::Key, kind, plat::ui::KeyEvent{key, typed, mods});
}

inline void injectWheel(plat::ui::Point global, int32_t delta, bool horizontal = false) {
    plat::ui::MouseEvent wheel;
    wheel.global = global;
    wheel.wheelDelta = delta;
    wheel.horizontal = horizontal;
    injectEvent(plat::ui::EventClass::Mouse, plat::ui::kMouseWheel, wheel);
}

// Holds modifiers and buttons while it lives; nothing held afterwards.
class HeldInput {
public:
    explicit HeldInput(plat::ui::Modifiers mods, uint8_t buttons = 0) {
        plat::ui::headless::setModifiers(mods);
        plat::ui::headless::setButtons(buttons);
    }
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;
    ~HeldInput() {
        plat::ui::headless::setModifiers({});
        plat::ui::headless::setButtons(0);
    }
};
