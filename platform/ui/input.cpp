// Mouse, keyboard and cursor state of the headless back-end, and the US
// layout's characters.
#include "platform/ui/input.h"

namespace plat::ui {

namespace {

struct PolledState {
    Modifiers mods;
    uint8_t held = 0;
    Point mouse;
    bool pointerShown = true;
    int32_t cursorShape = kArrowCursor;
    const void* cursorImage = nullptr;
    bool secondClickComes = false;
    bool cancelPending = false;
};

PolledState& polled() {
    static PolledState state;
    return state;
}

constexpr int32_t kDoubleClickMs = 500;

}  // namespace

char32_t layoutChar(Key key) {
    if (key >= Key::A && key <= Key::Z) return U'a' + (uint16_t(key) - uint16_t(Key::A));
    if (key >= Key::Digit0 && key <= Key::Digit9) return U'0' + (uint16_t(key) - uint16_t(Key::Digit0));
    switch (key) {
        case Key::Space: return U' ';
        case Key::Minus: return U'-';
        case Key::Equals: return U'=';
        case Key::Comma: return U',';
        case Key::Period: return U'.';
        case Key::Slash: return U'/';
        case Key::Semicolon: return U';';
        case Key::Quote: return U'\'';
        case Key::LeftBracket: return U'[';
        case Key::RightBracket: return U']';
        case Key::Backslash: return U'\\';
        case Key::Grave: return U'`';
        default: return 0;
    }
}

Modifiers modifiers() { return polled().mods; }

uint8_t buttons() { return polled().held; }

Point mousePosition() { return polled().mouse; }

void moveMouse(Point global) { polled().mouse = global; }

void showPointer(bool visible) { polled().pointerShown = visible; }

bool isPointerShown() { return polled().pointerShown; }

int32_t doubleClickMs() { return kDoubleClickMs; }

void setThemeCursor(int32_t shape) {
    polled().cursorShape = shape;
    polled().cursorImage = nullptr;
}

void setImageCursor(const void* image) {
    polled().cursorShape = -1;
    polled().cursorImage = image;
}

int32_t currentCursorShape() { return polled().cursorShape; }

const void* currentCursorImage() { return polled().cursorImage; }

bool waitForSecondClick(uint8_t) {
    const bool comes = polled().secondClickComes;
    polled().secondClickComes = false;
    return comes;
}

// Headless keys are never held down.
void waitKeyRelease(int32_t, char32_t) {}

bool userCancelPending() { return polled().cancelPending; }

namespace headless {

void setModifiers(Modifiers mods) { polled().mods = mods; }

void setButtons(uint8_t held) { polled().held = held; }

void setMousePosition(Point global) { polled().mouse = global; }

void setSecondClick(bool comes) { polled().secondClickComes = comes; }

void setCancelPending(bool pending) { polled().cancelPending = pending; }

}  // namespace headless

}  // namespace plat::ui
