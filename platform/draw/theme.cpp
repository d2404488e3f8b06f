// The built-in theme.
#include "platform/draw/theme.h"

namespace plat::draw {

namespace {

const Theme* gInstalled = nullptr;

}  // namespace

std::optional<Rgb16> Theme::brush(int32_t) const { return std::nullopt; }
std::optional<Rgb16> Theme::textColor(int32_t) const { return std::nullopt; }
std::optional<int32_t> Theme::metric(int32_t) const { return std::nullopt; }
std::optional<Rgb16> Theme::highlight() const { return Rgb16{0xB500, 0xD500, 0xFF00}; }

const Theme& Theme::current() {
    static const Theme builtIn;
    return gInstalled ? *gInstalled : builtIn;
}

void Theme::setCurrent(const Theme* theme) { gInstalled = theme; }

}  // namespace plat::draw
