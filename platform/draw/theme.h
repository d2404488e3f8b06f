// The look the system offers: theme brush and text colours, theme metrics
// and the user's highlight colour, by the numbers the look tables use. Our
// built-in look has no colour or metric tables of its own, so those queries
// fail and the program's standard colours and sizes stand; the highlight is
// a fixed light blue. Tests install a theme of their own. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

namespace plat::draw {

// Sixteen bits a channel.
struct Rgb16 {
    uint16_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb16&) const = default;
};

class Theme {
public:
    virtual ~Theme() = default;
    virtual std::optional<Rgb16> brush(int32_t number) const;
    virtual std::optional<Rgb16> textColor(int32_t number) const;
    virtual std::optional<int32_t> metric(int32_t number) const;
    virtual std::optional<Rgb16> highlight() const;

    static const Theme& current();
    // Null puts the built-in theme back; the theme must outlive its use.
    static void setCurrent(const Theme* theme);
};

}  // namespace plat::draw
