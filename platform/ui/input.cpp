// Mouse, keyboard and cursor state of the headless back-end.
#include "platform/ui/input.h"

namespace plat::ui {

namespace {

struct InputState {
    PointerPosition mouse;
    uint32_t heldButtons = 0;
    uint32_t heldModifiers = 0;
    bool pointerShown = true;
    int32_t cursorShape = kArrowCursor;
    const void* cursorImage = nullptr;
    bool secondClickComes = false;
    bool cancelPending = false;
};

InputState& state() {
    static InputState input;
    return input;
}

constexpr int32_t kDoubleClickMs = 400;

}  // namespace

PointerPosition mousePosition() { return state().mouse; }

void moveMouse(PointerPosition where) { state().mouse = where; }

uint32_t buttons() { return state().heldButtons; }

uint32_t modifiers() { return state().heldModifiers; }

void showPointer(bool visible) { state().pointerShown = visible; }

bool isPointerShown() { return state().pointerShown; }

int32_t doubleClickMs() { return kDoubleClickMs; }

void setThemeCursor(int32_t shape) {
    state().cursorShape = shape;
    state().cursorImage = nullptr;
}

void setImageCursor(const void* image) {
    state().cursorShape = -1;
    state().cursorImage = image;
}

int32_t currentCursorShape() { return state().cursorShape; }

const void* currentCursorImage() { return state().cursorImage; }

bool waitForSecondClick(uint32_t) {
    const bool comes = state().secondClickComes;
    state().secondClickComes = false;
    return comes;
}

// Headless keys are never held down.
void waitKeyRelease(int32_t, char32_t) {}

bool userCancelPending() { return state().cancelPending; }

void setHeadlessMouse(PointerPosition where, uint32_t heldButtons) {
    state().mouse = where;
    state().heldButtons = heldButtons;
}

void setHeadlessModifiers(uint32_t heldModifiers) { state().heldModifiers = heldModifiers; }

void setHeadlessSecondClick(bool comes) { state().secondClickComes = comes; }

void setHeadlessCancelPending(bool pending) { state().cancelPending = pending; }

}  // namespace plat::ui
