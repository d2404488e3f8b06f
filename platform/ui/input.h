// The state of the mouse and the keyboard, the pointer and its cursor, and
// the waits on them that a click or a key needs (a second click, a key
// release, a cancel in the queue). Main thread only.
//
// Buttons are the system's: 1 left, 2 right, 4 middle. Modifiers are
// {shift, primary, alt, super}; on Linux primary is Ctrl. The headless
// back-end keeps all of it in memory and lets tests set it.
#pragma once

#include <cstdint>

namespace plat::ui {

enum Button : uint32_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum Modifier : uint32_t { kShift = 1, kPrimary = 2, kAlt = 4, kSuper = 8 };

struct PointerPosition {
    double x = 0;
    double y = 0;
};

// [main-thread] Global screen coordinates.
PointerPosition mousePosition();
// [main-thread] Moves the pointer on the main screen.
void moveMouse(PointerPosition where);
// [main-thread] The buttons held now.
uint32_t buttons();
// [main-thread] The modifier keys held now.
uint32_t modifiers();
// [main-thread]
void showPointer(bool visible);
bool isPointerShown();
// [main-thread] Milliseconds between the clicks of a double click.
int32_t doubleClickMs();

// Cursors: a theme shape by number, or an image cursor by handle (opaque to
// the layer; the drawing layer made it).
constexpr int32_t kArrowCursor = 0;
constexpr int32_t kWatchCursor = 7;
// [main-thread]
void setThemeCursor(int32_t shape);
void setImageCursor(const void* image);
// What shows now: a theme shape, or -1 with the image in currentCursorImage.
int32_t currentCursorShape();
const void* currentCursorImage();

// [main-thread] Waits up to doubleClickMs for the button's release and a
// second press of it; true when the second press came (it is consumed).
bool waitForSecondClick(uint32_t button);
// [main-thread] Waits until the key (its code, or its character) is released.
void waitKeyRelease(int32_t keyCode, char32_t character);
// [main-thread] Whether the user asked to cancel: Escape or Ctrl+. is queued.
bool userCancelPending();

// ---- the headless back-end's state, set by tests ---------------------------
void setHeadlessMouse(PointerPosition where, uint32_t heldButtons);
void setHeadlessModifiers(uint32_t heldModifiers);
// What the next waitForSecondClick answers.
void setHeadlessSecondClick(bool comes);
void setHeadlessCancelPending(bool pending);

}  // namespace plat::ui
