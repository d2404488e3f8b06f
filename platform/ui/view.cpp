// Native child views: kept in memory by both back-ends so far; the focus is
// one view per window.
#include "platform/ui/view.h"

#include <map>

namespace plat::ui {

namespace {

std::map<const Window*, View*>& focusByWindow() {
    static std::map<const Window*, View*> focus;
    return focus;
}

}  // namespace

View* View::create(Window* window, WindowRect frame) { return new View(window, frame); }

void View::destroy() {
    if (hasFocus()) clearFocus(owner);
    delete this;
}

void View::focus() { focusByWindow()[owner] = this; }

bool View::hasFocus() const { return focusOf(owner) == this; }

View* View::focusOf(const Window* window) {
    auto found = focusByWindow().find(window);
    return found == focusByWindow().end() ? nullptr : found->second;
}

void View::clearFocus(const Window* window) { focusByWindow().erase(window); }

}  // namespace plat::ui
