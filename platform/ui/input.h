// Keyboard and mouse: the keys of our own key enum, the modifier and button
// state, the event kinds and what key and mouse events carry; the pointer and
// its cursor, and the waits a click or a key needs (a second click, a key
// release, a cancel in the queue). Keys are named by their meaning, never by
// a window system's numbers; layoutChar tells what the current keyboard
// layout puts on a key.
//
// The polled state (modifiers, buttons, mouse position) is what the window
// system reports now, without pumping events. The headless back-end keeps it
// in memory and tests script it. Main thread only.
#pragma once

#include <cstdint>

namespace plat::ui {

struct Point {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const Point&) const = default;
};

// primary is the menu-shortcut key (Ctrl on Linux).
struct Modifiers {
    bool shift = false;
    bool primary = false;
    bool alt = false;
    bool super = false;

    bool any() const { return shift || primary || alt || super; }
    bool operator==(const Modifiers&) const = default;
};

// Button bits of buttons() and of MouseEvent::buttons.
enum Button : uint8_t { kLeftButton = 0x1, kRightButton = 0x2, kMiddleButton = 0x4 };

enum class Key : uint16_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Backspace, Tab, Return, Pause, Escape, Space, End, Home, Left, Up, Right, Down, PageUp, PageDown,
    Print, Help, Insert, Delete, NumLock,
    KeypadEnter, Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadMultiply, KeypadPlus, KeypadMinus, KeypadDecimal, KeypadDivide, KeypadEquals,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, Grave,
    // A key the layer has no name for.
    Other,
};

// Kinds of EventClass::Key events.
enum KeyEventKind : uint16_t { kKeyDown = 1, kKeyRepeat = 2, kKeyUp = 3, kModifiersChanged = 4 };
// Kinds of EventClass::Mouse events.
enum MouseEventKind : uint16_t { kMouseDown = 1, kMouseUp = 2, kMouseMoved = 5, kMouseDragged = 6, kMouseWheel = 10 };
// Kinds of EventClass::Application events.
enum ApplicationEventKind : uint16_t { kActivated = 1, kDeactivated = 2, kQuitRequested = 3 };
// Kinds of EventClass::Menu events.
enum MenuEventKind : uint16_t { kMenuTrackingBegan = 1, kMenuTrackingEnded = 2 };

// What a key event carries in Event::params.
struct KeyEvent {
    Key key = Key::None;
    // The character the key typed with its modifiers (0: none); a Ctrl
    // letter types its control character, 1 for A to 26 for Z.
    char32_t typed = 0;
    // The modifiers after the event.
    Modifiers mods;
};

// What a mouse event carries in Event::params.
struct MouseEvent {
    Point global;
    Modifiers mods;
    // The button that changed (down, up), or those held (moved, dragged).
    uint8_t buttons = 0;
    int32_t clicks = 0;
    // Wheel steps; positive away from the user or to the right.
    int32_t wheelDelta = 0;
    bool horizontal = false;
};

// [main-thread] What the keyboard layout puts on the key unshifted: a
// lower-case letter, a digit, punctuation; 0 for keys that type nothing.
char32_t layoutChar(Key key);
// [main-thread] The modifier keys held now.
Modifiers modifiers();
// [main-thread] Button bits held now.
uint8_t buttons();
// [main-thread] The pointer in global screen coordinates.
Point mousePosition();
// [main-thread] Moves the pointer on the main screen.
void moveMouse(Point global);
// [main-thread]
void showPointer(bool visible);
bool isPointerShown();
// [main-thread] The longest gap between the clicks of a double click.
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
bool waitForSecondClick(uint8_t button);
// [main-thread] Waits until the key (its code, or its character) is released.
void waitKeyRelease(int32_t keyCode, char32_t character);
// [main-thread] Whether the user asked to cancel: Escape or Ctrl+. is queued.
bool userCancelPending();

namespace headless {
// [main-thread] Scripts the polled state.
void setModifiers(Modifiers mods);
void setButtons(uint8_t held);
void setMousePosition(Point global);
// What the next waitForSecondClick answers.
void setSecondClick(bool comes);
void setCancelPending(bool pending);
}  // namespace headless

}  // namespace plat::ui
