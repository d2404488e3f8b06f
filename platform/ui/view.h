// Native child views of a window: the stand-ins the program embeds for
// controls it does not draw itself (scroll bars, text fields, progress
// bars). The layer keeps what the window system holds of each: its frame in
// the window's content coordinates, visibility, enabled state, title, whether
// it must be redrawn, and which view of a window has the keyboard focus.
// Main thread only.
#pragma once

#include "platform/ui/window.h"

#include <string>
#include <string_view>

namespace plat::ui {

class View {
public:
    // [main-thread] frame in the content coordinates of window (may be null).
    static View* create(Window* window, WindowRect frame);
    // [main-thread] Removes the view (and the focus when it held it); the
    // pointer is invalid afterwards.
    void destroy();

    Window* window() const { return owner; }
    void setFrame(WindowRect rect) { bounds = rect; }
    WindowRect frame() const { return bounds; }
    void setVisible(bool state) { visible = state; }
    bool isVisible() const { return visible; }
    void setEnabled(bool state) { enabled = state; }
    bool isEnabled() const { return enabled; }
    void setTitle(std::string_view utf8) { text = utf8; }
    const std::string& title() const { return text; }
    // Marks (or clears) the whole view for redraw.
    void setNeedsDisplay(bool state) { needsDisplay = state; }
    bool getNeedsDisplay() const { return needsDisplay; }

    // Makes this the keyboard focus of its window.
    void focus();
    bool hasFocus() const;
    // [main-thread] The view with the keyboard focus of window, or null.
    static View* focusOf(const Window* window);
    static void clearFocus(const Window* window);

private:
    View(Window* window, WindowRect frame) : owner(window), bounds(frame) {}

    Window* owner;
    WindowRect bounds;
    std::string text;
    bool visible = true;
    bool enabled = true;
    bool needsDisplay = false;
};

}  // namespace plat::ui
