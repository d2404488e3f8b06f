// Native windows of the headless back-end: kept in memory, every call
// recorded.
#include "platform/ui/window.h"

#include <algorithm>

namespace plat::ui {

namespace {

std::vector<Window*>& windows() {
    static std::vector<Window*> list;
    return list;
}

WindowRect& screenArea() {
    static WindowRect area{0, 22, 1280, 800};
    return area;
}

const char* kindName(WindowKind kind) {
    switch (kind) {
        case WindowKind::Document: return "document";
        case WindowKind::Floating: return "floating";
        case WindowKind::Popup: return "popup";
        case WindowKind::Dialog: return "dialog";
    }
    return "?";
}

std::string text(WindowRect r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

}  // namespace

Window::Window(WindowKind kind, WindowRect frame, uint32_t style) : windowKind(kind), windowStyle(style), content(frame) {}

Window* Window::create(WindowKind kind, WindowRect frame, uint32_t style) {
    auto* window = new Window(kind, frame, style);
    windows().insert(windows().begin(), window);
    window->record(std::string("create ") + kindName(kind) + " " + text(frame) + " style " + std::to_string(style));
    return window;
}

void Window::destroy() {
    record("destroy");
    std::erase(windows(), this);
    delete this;
}

draw::Image& Window::contentImage() {
    const int32_t width = content.right - content.left, height = content.bottom - content.top;
    if (contentPixels.width() != width || contentPixels.height() != height) contentPixels = draw::Image(width, height);
    return contentPixels;
}

void Window::record(const std::string& line) {
    // A long headless run keeps the recent calls only.
    constexpr size_t kKeptLines = 4096;
    std::vector<std::string>& log = headless::windowLog();
    if (log.size() >= kKeptLines) log.erase(log.begin(), log.begin() + kKeptLines / 2);
    log.push_back(line);
}

void Window::setTitle(std::string_view utf8) {
    windowTitle.assign(utf8);
    record("title " + windowTitle);
}

WindowRect Window::bounds() const { return {content.left, content.top - titleBarHeight, content.right, content.bottom}; }

void Window::setBounds(WindowRect frame) {
    setContentBounds({frame.left, frame.top + titleBarHeight, frame.right, frame.bottom});
}

void Window::setContentBounds(WindowRect frame) {
    content = frame;
    record("content " + text(frame));
}

void Window::setSizeLimits(WindowRect newLimits) {
    limits = newLimits;
    record("limits " + text(newLimits));
}

void Window::setZoomRect(WindowRect rect) {
    zoom = rect;
    record("zoom rect " + text(rect));
}

void Window::setCollapsed(bool collapsed) {
    collapsedState = collapsed;
    record(collapsed ? "collapse" : "expand");
}

void Window::setZoomed(bool zoomed) {
    zoomedState = zoomed;
    record(zoomed ? "zoom in" : "zoom out");
}

void Window::setOpacity(float opacity) {
    opacityValue = std::clamp(opacity, 0.0f, 1.0f);
    record("opacity " + std::to_string(opacityValue));
}

void Window::show() {
    visible = true;
    record("show");
}

void Window::hide() {
    visible = false;
    record("hide");
}

void Window::activate() {
    auto& list = windows();
    std::erase(list, this);
    list.insert(list.begin(), this);
    record("activate");
}

const std::vector<Window*>& Window::all() { return windows(); }

WindowRect usableScreenArea() { return screenArea(); }

namespace headless {

std::vector<std::string>& windowLog() {
    static std::vector<std::string> log;
    return log;
}

void setUsableScreenArea(WindowRect area) { screenArea() = area; }

}  // namespace headless

}  // namespace plat::ui
