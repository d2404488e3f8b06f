// Native windows. The program draws every window's content itself; the
// layer keeps what the window system holds: the window's kind, its bounds,
// title, size limits, zoom rectangle, collapse and zoom state, opacity,
// visibility and order. "Floating" windows are utility windows kept above
// documents and hidden while the program is inactive.
//
// The headless back-end keeps the windows in memory and records every call
// as a line of text, so tests can see what reached the window system; the
// usable screen area is settable there. Main thread only.
#pragma once

#include "platform/draw/image.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::ui {

struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const WindowRect&) const = default;
};

enum class WindowKind { Document, Floating, Popup, Dialog };

// Style flags of the window frame.
enum WindowStyle : uint32_t {
    kResizable = 0x1,
    kZoomBox = 0x4,
    kCollapseBox = 0x8,
    kCloseBox = 0x10,
};

class Window {
public:
    // [main-thread] frame in global screen coordinates (the content area).
    static Window* create(WindowKind kind, WindowRect frame, uint32_t style);
    // [main-thread] Removes the window; the pointer is invalid afterwards.
    void destroy();

    WindowKind kind() const { return windowKind; }
    uint32_t style() const { return windowStyle; }
    void setTitle(std::string_view utf8);
    const std::string& title() const { return windowTitle; }
    // Global coordinates; the content lies below a title bar of titleBarHeight.
    WindowRect bounds() const;
    void setBounds(WindowRect frame);
    WindowRect contentBounds() const { return content; }
    void setContentBounds(WindowRect frame);
    // Minimum width and height in left and top, maximum in right and bottom.
    void setSizeLimits(WindowRect limits);
    WindowRect sizeLimits() const { return limits; }
    void setZoomRect(WindowRect rect);
    WindowRect zoomRect() const { return zoom; }
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return collapsedState; }
    void setZoomed(bool zoomed);
    bool isZoomed() const { return zoomedState; }
    void setOpacity(float opacity);
    float opacity() const { return opacityValue; }
    void show();
    void hide();
    bool isVisible() const { return visible; }
    // Puts the window in front of every other.
    void activate();

    // [main-thread] The pixels of the content area, which the program draws:
    // made on first use and again when the content size changed (the old
    // pixels stay with whoever still holds them). Empty for an empty area.
    draw::Image& contentImage();

    // [main-thread] Front first.
    static const std::vector<Window*>& all();
    static constexpr int32_t titleBarHeight = 20;

private:
    Window(WindowKind kind, WindowRect frame, uint32_t style);
    void record(const std::string& line);

    WindowKind windowKind;
    uint32_t windowStyle;
    WindowRect content;
    WindowRect limits;
    WindowRect zoom;
    std::string windowTitle;
    float opacityValue = 1.0f;
    bool collapsedState = false;
    bool zoomedState = false;
    bool visible = false;
    draw::Image contentPixels;
};

// [main-thread] The area of the main screen usable for windows.
WindowRect usableScreenArea();

namespace headless {
// [main-thread] What the windows were asked to do, one line per call (the
// most recent few thousand).
std::vector<std::string>& windowLog();
void setUsableScreenArea(WindowRect area);
}  // namespace headless

}  // namespace plat::ui
