// Fonts through fontconfig, FreeType and Pango.
#include "platform/fonts/fonts.h"

#include "platform/draw/canvas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace plat::fonts {
namespace {

struct Face {
    FontInfo info;
    std::string file;
    int index = 0;
};

// Families that programs ask for by their Mac names, mapped to families that
// a Debian machine has.
constexpr std::pair<const char*, const char*> kAliases[] = {
    {"Lucida Grande", "DejaVu Sans"}, {"Helvetica", "DejaVu Sans"},
    {"Geneva", "DejaVu Sans"},        {"Chicago", "DejaVu Sans"},
    {"Monaco", "DejaVu Sans Mono"},   {"Courier", "DejaVu Sans Mono"},
    {"Times", "DejaVu Serif"},        {"Times Roman", "DejaVu Serif"},
    {"Osaka", "Noto Sans CJK JP"},
};

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string firstString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

std::vector<Face> listFaces() {
    std::vector<Face> faces;
    if (!FcInit()) return faces;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_STYLE, FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            Face face;
            face.file = firstString(set->fonts[i], FC_FILE);
            int index = 0;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            face.index = index;
            face.info.family = firstString(set->fonts[i], FC_FAMILY);
            face.info.fullName = firstString(set->fonts[i], FC_FULLNAME);
            face.info.style = firstString(set->fonts[i], FC_STYLE);
            if (face.info.fullName.empty()) face.info.fullName = face.info.family;
            faces.push_back(std::move(face));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // fontconfig's order follows its cache; the file order is repeatable.
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        return std::tie(a.file, a.index) < std::tie(b.file, b.index);
    });
    for (size_t i = 0; i < faces.size(); ++i) faces[i].info.id = FontId(i + 1);
    return faces;
}

std::vector<Face>& faces() {
    static std::vector<Face> list = listFaces();
    return list;
}

const Face* faceOf(FontId id) {
    auto& list = faces();
    if (id < 1 || size_t(id) > list.size()) return nullptr;
    return &list[size_t(id) - 1];
}

FT_Library freeType() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

// Opens the face for the call; closed by the guard.
struct OpenFace {
    explicit OpenFace(FontId id) {
        const Face* face = faceOf(id);
        if (face && freeType() && FT_New_Face(freeType(), face->file.c_str(), face->index, &handle) != 0)
            handle = nullptr;
    }
    ~OpenFace() {
        if (handle) FT_Done_Face(handle);
    }
    OpenFace(const OpenFace&) = delete;
    OpenFace& operator=(const OpenFace&) = delete;
    FT_Face handle = nullptr;
};

// The top of a character's outline in font units; 0 when the face lacks it.
float glyphTop(FT_Face face, char c) {
    if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_NO_SCALE) != 0) return 0;
    return float(face->glyph->metrics.horiBearingY);
}

PangoContext* measuringContext() {
    static PangoContext* context = [] {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(surface);
        PangoContext* made = pango_cairo_create_context(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return made;
    }();
    return context;
}

PangoFontDescription* describe(const FontSpec& spec) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, aliasFor(spec.family).c_str());
    pango_font_description_set_absolute_size(description, spec.size * PANGO_SCALE);
    pango_font_description_set_weight(description, spec.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, spec.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_stretch(description, spec.condensed  ? PANGO_STRETCH_CONDENSED
                                                    : spec.extended ? PANGO_STRETCH_EXPANDED
                                                                    : PANGO_STRETCH_NORMAL);
    return description;
}

guint16 channel(double value) { return guint16(std::clamp(value, 0.0, 1.0) * 65535.0); }

}  // namespace

std::vector<FontInfo> all() {
    std::vector<FontInfo> list;
    for (const Face& face : faces()) list.push_back(face.info);
    return list;
}

std::string aliasFor(std::string_view family) {
    for (const auto& [from, to] : kAliases)
        if (equalNoCase(family, from)) return to;
    return std::string(family);
}

std::optional<FontId> byFullName(std::string_view name) {
    std::string wanted = aliasFor(name);
    for (const Face& face : faces())
        if (equalNoCase(face.info.fullName, wanted)) return face.info.id;
    return byFamily(wanted);
}

std::optional<FontId> byFamily(std::string_view family) {
    // The plain face of the family, whose full name is the family's name,
    // before its bold and italic faces.
    std::string wanted = aliasFor(family);
    std::optional<FontId> first;
    for (const Face& face : faces()) {
        if (!equalNoCase(face.info.family, wanted)) continue;
        if (equalNoCase(face.info.fullName, wanted)) return face.info.id;
        if (!first) first = face.info.id;
    }
    return first;
}

bool activateFolder(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    if (!FcInit() || !FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())))
        return false;
    // Pango's font map keeps the old configuration until told.
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango_cairo_font_map_get_default()));
    faces() = listFaces();
    return true;
}

std::vector<FontName> names(FontId id) {
    std::vector<FontName> list;
    OpenFace face(id);
    if (!face.handle) return list;
    FT_UInt count = FT_Get_Sfnt_Name_Count(face.handle);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face.handle, i, &name) != 0) continue;
        list.push_back({name.platform_id, name.encoding_id, name.language_id, name.name_id,
                        std::string(reinterpret_cast<const char*>(name.string), name.string_len)});
    }
    return list;
}

std::string familyOf(FontId id) {
    const Face* face = faceOf(id);
    return face ? face->info.family : std::string();
}

EmMetrics metrics(FontId id) {
    EmMetrics m;
    OpenFace face(id);
    if (!face.handle || face.handle->units_per_EM == 0) return m;
    const float em = face.handle->units_per_EM;
    const FT_Face f = face.handle;
    m.ascent = f->ascender / em;
    m.descent = -f->descender / em;
    m.leading = (f->height - (f->ascender - f->descender)) / em;
    m.maxAdvance = f->max_advance_width / em;
    m.underlinePos = f->underline_position / em;
    m.underlineThickness = f->underline_thickness / em;
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA))) {
        m.minLsb = hhea->min_Left_Side_Bearing / em;
        m.minRsb = hhea->min_Right_Side_Bearing / em;
    }
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    if (os2) m.avgAdvance = os2->xAvgCharWidth / em;
    if (os2 && os2->version >= 2 && os2->sCapHeight > 0) {
        m.capHeight = os2->sCapHeight / em;
        m.xHeight = os2->sxHeight / em;
    } else {
        // Older tables leave them out: the tops of "H" and "x" give them.
        m.capHeight = glyphTop(f, 'H') / em;
        m.xHeight = glyphTop(f, 'x') / em;
    }
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(f, FT_SFNT_POST)))
        m.italicAngle = float(post->italicAngle) / 65536.0f;
    // Fonts rarely state stems; a twelfth of the em is a usual regular stem.
    m.stemW = m.stemH = 1.0f / 12.0f;
    return m;
}

std::string uiFontName() { return aliasFor("Lucida Grande"); }

TextLayout::TextLayout(const FontSpec& spec, Rgb colour) : fontSpec(spec), textColour(colour) {
    PangoContext* context = measuringContext();
    if (!context) return;
    layout = pango_layout_new(context);
    if (!layout) return;
    PangoFontDescription* description = describe(spec);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_foreground_new(channel(colour.r), channel(colour.g),
                                                                 channel(colour.b)));
    if (spec.underline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

TextLayout::~TextLayout() {
    if (layout) g_object_unref(layout);
}

void TextLayout::setText(std::string_view utf8) {
    if (layout) pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
}

double TextLayout::width() const {
    if (!layout) return 0;
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    return double(w) / PANGO_SCALE;
}

double TextLayout::height() const { return ascent() + descent(); }

void TextLayout::draw(draw::Canvas& canvas, double x, double baseline, const draw::Rgba& colour) const {
    if (layout) canvas.showTextLine(pango_layout_get_line_readonly(layout, 0), x, baseline, colour);
}

double TextLayout::ascent() const {
    if (!layout) return 0;
    PangoFontMetrics* m = pango_context_get_metrics(pango_layout_get_context(layout),
                                                    pango_layout_get_font_description(layout), nullptr);
    double value = double(pango_font_metrics_get_ascent(m)) / PANGO_SCALE;
    pango_font_metrics_unref(m);
    return value;
}

double TextLayout::descent() const {
    if (!layout) return 0;
    PangoFontMetrics* m = pango_context_get_metrics(pango_layout_get_context(layout),
                                                    pango_layout_get_font_description(layout), nullptr);
    double value = double(pango_font_metrics_get_descent(m)) / PANGO_SCALE;
    pango_font_metrics_unref(m);
    return value;
}

}  // namespace plat::fonts
