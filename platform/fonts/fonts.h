// Fonts of the process: enumeration with full names, process-local
// activation of font files, per-font em metrics and one-line text layout.
// Backed by fontconfig (lists and activation), FreeType (name tables and
// metrics) and Pango on a Cairo image surface (layout), so it works the same
// without a display. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoLayout PangoLayout;

namespace plat::draw {
class Canvas;
struct Rgba;
}

namespace plat::fonts {

// Our own handle of a font face: 1-based position in the current list; 0 is
// no font.
using FontId = int32_t;

struct FontInfo {
    FontId id = 0;
    std::string family;
    std::string fullName;
    std::string style;
};

// One entry of a face's name table.
struct FontName {
    int32_t platform = 0;
    int32_t script = 0;  // the platform's encoding
    int32_t language = 0;
    int32_t nameCode = 0;
    std::string text;  // the raw bytes (UTF-16BE on the Unicode and Windows platforms)
};

// [main-thread] Every face the process can use, in fontconfig's order.
std::vector<FontInfo> all();
// [main-thread] The face whose full name (or family) equals the text, case
// ignored; missing Mac families are first mapped through the alias table.
std::optional<FontId> byFullName(std::string_view name);
std::optional<FontId> byFamily(std::string_view family);
// The family that stands in for a missing Mac family ("Monaco" → "DejaVu Sans
// Mono"); the name itself when no alias is known.
std::string aliasFor(std::string_view family);
// [main-thread] Activates every font file of the folder for this process
// only; false when the folder does not exist or fontconfig refused it.
bool activateFolder(const std::string& path);
// [main-thread] The name table of a face; empty for an unknown identifier.
std::vector<FontName> names(FontId id);
// [main-thread] The family of a face; empty for an unknown identifier.
std::string familyOf(FontId id);

// Horizontal metrics in fractions of the em.
struct EmMetrics {
    float ascent = 0, descent = 0, leading = 0, avgAdvance = 0, maxAdvance = 0, minLsb = 0,
          minRsb = 0, stemW = 0, stemH = 0, capHeight = 0, xHeight = 0, italicAngle = 0,
          underlinePos = 0, underlineThickness = 0;
};
// [main-thread] All zero for an unknown identifier.
EmMetrics metrics(FontId id);
// [main-thread] The family of the user interface font.
std::string uiFontName();

struct FontSpec {
    std::string family;
    double size = 12;  // pixels
    bool bold = false, italic = false, underline = false, condensed = false, extended = false;
};
struct Rgb {
    double r = 0, g = 0, b = 0;
};

// One line of text in one font and colour.
class TextLayout {
public:
    TextLayout(const FontSpec& spec, Rgb colour);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // False when Pango could not make the layout.
    bool valid() const { return layout != nullptr; }
    void setText(std::string_view utf8);
    // Logical width and height in pixels; ascent and descent of the font.
    double width() const;
    double height() const;
    double ascent() const;
    double descent() const;
    // [main-thread] The first line with its baseline starting at (x, baseline).
    void draw(draw::Canvas& canvas, double x, double baseline, const draw::Rgba& colour) const;
    const FontSpec& spec() const { return fontSpec; }
    Rgb colour() const { return textColour; }

private:
    FontSpec fontSpec;
    Rgb textColour;
    PangoLayout* layout = nullptr;
};

}  // namespace plat::fonts
