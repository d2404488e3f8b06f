// UScheme: the slot tables, look-ups, named colours and the defaults taken
// from the theme and the font table.
#include "drawing/uscheme.h"

#include "description/uidescription.h"
#include "description/uiwizard.h"
#include "drawing/udrawdevice.h"
#include "drawing/ufontdesc.h"
#include "drawing/ufonttable.h"
#include "platform/draw/theme.h"
#include "services/languagesettings.h"

#include <cstring>
#include <optional>

namespace {

struct ColorSlotEntry {
    const char* name;
    int32 standardColor;
    // The theme's source: a brush (> 0), a text colour (< 0, negated) or none (0).
    int32 themeSource;
};

constexpr int32 text(int32 number) { return -number; }

constexpr ColorSlotEntry kColorSlots[UScheme::kColorCount] = {
    {"buttonface", 4, 29},         {"buttonhilight", 1, 35},       {"buttontop", 1, 33},
    {"buttonbottom", 8, 32},       {"buttontop2", 1, 35},          {"buttonbottom2", 10, 34},
    {"frame", 0, 0},               {"frametop", 1, 0},             {"framebottom", 7, 0},
    {"frame2", 0, 0},              {"frametop2", 1, 0},            {"framebottom2", 7, 0},
    {"datafieldback", 1, 26},      {"datafieldfore", 0, 0},        {"datafieldforeinactive", 7, 0},
    {"datafieldtop", 10, 0},       {"datafieldbottom", 1, 0},      {"windowback", 4, 15},
    {"dialogback", 4, 1},          {"panelback", 4, 7},            {"labelcolor", 0, text(1)},
    {"labelcolorinactive", 7, text(2)}, {"workarea", 3, 26},       {"multipane", 3, 1},
    {"focus", 9, 19},              {"select", 12, 0},              {"text", 0, 0},
    {"textselect", 0, 0},          {"listback", 1, 10},            {"listfore", 0, text(22)},
    {"listselect", 5, 19},         {"listselecttext", 0, text(22)}, {"tooltipback", 25, 0},
    {"tooltipfore", 0, 0},         {"menuback", 4, 54},            {"hyperlink", 18, 0},
    {"preferenceheader", 9, 0},    {"sortmarker", 7, 0},           {"datafieldledback", 0, 0},
};

struct FontSlotEntry {
    const char* name;
    const char* family;
    int32 size;
    int16 style;
};

constexpr const char* kLucida = "Lucida Grande";

constexpr FontSlotEntry kFontSlots[UScheme::kFontCount] = {
    {"message", kLucida, 13, 0},   {"label", kLucida, 11, 0},         {"smalllabel", kLucida, 10, 0},
    {"tinylabel", kLucida, 9, 0},  {"data", kLucida, 11, 0},          {"smalldata", kLucida, 10, 0},
    {"largedata", kLucida, 14, 1}, {"monospaced", "Monaco", 12, 0},   {"smallmonospaced", "Monaco", 9, 0},
    {"list", kLucida, 11, 0},      {"tab", kLucida, 12, 0},           {"column", kLucida, 11, 0},
    {"songpos", kLucida, 12, 0},   {"smallsongpos", kLucida, 10, 0},
};
constexpr int32 kDataFontSlot = 4;

struct MetricEntry {
    const char* name;
    int32 value;
};

constexpr MetricEntry kMetrics[UScheme::kMetricCount] = {
    {"margin", 8},           {"buttonheight", 26},       {"buttonwidth", 82},     {"datafieldheight", 20},
    {"datafieldwidth", 80},  {"datafieldborder", 2},     {"scrollbarwidth", 15},  {"listrowheight", 14},
    {"radiobuttonheight", 18}, {"checkboxheight", 18},   {"texteditframe", 2},    {"listboxframe", 2},
    {"tabheight", 23},       {"tabwidth", 50},           {"taboverlap", 3},       {"columnheaderheight", 16},
};

// The theme's numbers of the two metrics it may give.
constexpr int32 kThemeScrollBarWidth = 0;
constexpr int32 kThemeLargeTabHeight = 10;

template <typename Entry, size_t count>
int32 indexOf(const Entry (&table)[count], const char* name) {
    if (!name) return -1;
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(table[i].name, name) == 0) return int32(i);
    return -1;
}

template <typename Entry, size_t count>
const char* nameOf(const Entry (&table)[count], int32 index) {
    return index >= 0 && index < int32(count) ? table[index].name : "";
}

int32 checked(int32 index, int32 count) { return index >= 0 && index < count ? index : 0; }

UColor fromTheme(const plat::draw::Rgb16& rgb) { return UColor(rgb.red, rgb.green, rgb.blue); }

std::optional<plat::draw::Rgb16> themeColor(int32 source) {
    const plat::draw::Theme& theme = plat::draw::Theme::current();
    if (source > 0) return theme.brush(source);
    if (source < 0) return theme.textColor(-source);
    return std::nullopt;
}

UScheme::ControlMaker gControlMakers[UScheme::kStandardControlCount] = {};

}  // namespace

UScheme* UScheme::defaultScheme = nullptr;
UScheme* UScheme::overrideScheme = nullptr;
UScheme* UScheme::dialogScheme = nullptr;
UScheme* UScheme::dialogScheme2 = nullptr;
UScheme* UScheme::systemScheme = nullptr;

UScheme::UScheme() {
    for (int32 i = 0; i < kMetricCount; ++i) metrics[i] = kMetrics[i].value;
}

UScheme::UScheme(const UScheme& other)
    : CmObject(other), transparentColor(other.transparentColor), namedColors(other.namedColors) {
    for (int32 i = 0; i < kColorCount; ++i) {
        pens[i] = other.pens[i];
        brushes[i] = other.brushes[i];
    }
    for (int32 i = 0; i < kFontCount; ++i) fonts[i] = other.fonts[i];
    for (int32 i = 0; i < kMetricCount; ++i) metrics[i] = other.metrics[i];
}

// ---- by number ------------------------------------------------------------------------

const UColor& UScheme::getColor(int32 slot) { return brushes[checked(slot, kColorCount)].getColor(); }
UBrush& UScheme::getBrush(int32 slot) { return brushes[checked(slot, kColorCount)]; }
UPen& UScheme::getPen(int32 slot) { return pens[checked(slot, kColorCount)]; }

UFont& UScheme::getFont(int32 slot) {
    static UFont fallback;
    if (slot >= 0 && slot < kFontCount) return fonts[slot];
    fallback = UFont();  // whatever a caller changed on it goes
    return fallback;
}

int32 UScheme::getMetric(int32 index) { return index >= 0 && index < kMetricCount ? metrics[index] : 0; }

void UScheme::setMetric(int32 index, int32 value) {
    if (index >= 0 && index < kMetricCount) metrics[index] = value;
}

void UScheme::setSlotColor(int32 slot, const UColor& color) {
    pens[slot].setColor(color);
    brushes[slot].setColor(color);
}

// ---- by name --------------------------------------------------------------------------

int32 UScheme::getColorIndex(const char* name) { return indexOf(kColorSlots, name); }
int32 UScheme::getFontIndex(const char* name) { return indexOf(kFontSlots, name); }
int32 UScheme::getMetricIndex(const char* name) { return indexOf(kMetrics, name); }
const char* UScheme::getColorName(int32 slot) { return nameOf(kColorSlots, slot); }
const char* UScheme::getMetricName(int32 index) { return nameOf(kMetrics, index); }

// ---- named colours ----------------------------------------------------------------------

UScheme::NamedColor* UScheme::findNamedColor(const char* name) {
    if (!name) return nullptr;
    for (NamedColor& entry : namedColors)
        if (std::strcmp(entry.name.text(), name) == 0) return &entry;
    return nullptr;
}

bool UScheme::getColorByName(const char* name, UColor& out) {
    const NamedColor* entry = findNamedColor(name);
    if (!entry) return false;
    out = entry->color;
    return true;
}

void UScheme::getColorByNameOrStandard(const char* name, int32 standardIndex, UColor& out) {
    if (!getColorByName(name, out)) out.setStandard(standardIndex);
}

void UScheme::getColorByNameOrRGB(const char* name, uint32 rgb, UColor& out) {
    if (!getColorByName(name, out)) out.setRGB(rgb);
}

void UScheme::getColorByNameOrSlot(const char* name, int32 slot, UColor& out) {
    if (!getColorByName(name, out)) out = getColor(slot);
}

void UScheme::setNamedColor(const char* name, const UColor& color) {
    if (!name) return;
    if (NamedColor* entry = findNamedColor(name))
        entry->color = color;
    else
        namedColors.push_back({FString(name), color});
}

const UColor& UScheme::changeNamedColorHue(const char* name, int32 hue, UScheme* scheme) {
    static UColor result;
    if (scheme && scheme->getColorByName(name, result)) {
        result.setHue(hue);
        scheme->setNamedColor(name, result);
        UIWizard::getMainWizard().getDescription()->setColor(name, result);
    }
    return result;
}

// ---- standard controls -----------------------------------------------------------------

void UScheme::registerStandardControl(int32 kind, ControlMaker maker) {
    if (kind >= 0 && kind < kStandardControlCount) gControlMakers[kind] = maker;
}

UControl* UScheme::createStandardControl(int32 kind, const URect& rect, int32 number, UValue* value,
                                         const char* text) {
    if (kind < 0 || kind >= kStandardControlCount || !gControlMakers[kind]) return nullptr;
    return gControlMakers[kind](rect, number, value, text);
}

// ---- defaults ---------------------------------------------------------------------------

bool UScheme::initColors() {
    for (int32 slot = 0; slot < kColorCount; ++slot) {
        UColor color(kColorSlots[slot].standardColor);
        if (auto fromPlatform = themeColor(kColorSlots[slot].themeSource)) color = fromTheme(*fromPlatform);
        if (slot == kHyperlink) color = UColor(int32(18));
        setSlotColor(slot, color);
    }
    if (auto highlight = plat::draw::Theme::current().highlight()) {
        setSlotColor(kSelect, fromTheme(*highlight));
        setSlotColor(kListSelect, fromTheme(*highlight));
    }
    return true;
}

bool UScheme::initFonts() {
    const bool japanese = LanguageSettings::instance().language() == LanguageSettings::kJapanese;
    UFontTable* table = UFontTable::instance();
    for (int32 slot = 0; slot < kFontCount; ++slot) {
        const FontSlotEntry& entry = kFontSlots[slot];
        const UFontDesc* found = table ? table->findByName(japanese ? "Osaka" : entry.family) : nullptr;
        if (!found && table) found = table->findByName(kLucida);
        if (!found && table) found = table->getDefaultFont();
        if (found) fonts[slot] = *found;
        fonts[slot].setSize(entry.size);
        fonts[slot].setStyle(japanese && slot == kDataFontSlot ? int16(0) : entry.style);
    }
    const plat::draw::Theme& theme = plat::draw::Theme::current();
    if (auto width = theme.metric(kThemeScrollBarWidth)) metrics[kScrollBarWidth] = *width;
    if (auto height = theme.metric(kThemeLargeTabHeight)) metrics[kTabHeight] = *height;
    return true;
}

bool UScheme::resetToDefaults() {
    namedColors.clear();
    initColors();
    initFonts();
    return true;
}

// ---- elements ----------------------------------------------------------------------------

void UScheme::drawElement(UDrawDevice* port, const URect& rect, int32 kind, int32) {
    if (!port || (kind != kTextFieldFrame && kind != kListBoxFrame)) return;
    // Active fields are framed in the frame colour, inactive ones in the
    // inactive text colour.
    constexpr int32 kFrameSlot = 6;
    constexpr int32 kInactiveSlot = 14;
    URect frame(rect);
    frame.inset(2);
    port->setPen(getPen(kind == kTextFieldFrame ? kFrameSlot : kInactiveSlot));
    port->frameRect(frame);
}

void UScheme::drawFieldFrame(UDrawDevice* port, const URect& rect) { drawElement(port, rect, kTextFieldFrame, 0); }

void UScheme::drawEdgeFrame(UDrawDevice* port, const URect& rect, bool raised) {
    if (!port || rect.isEmpty()) return;
    constexpr int32 kLightPen = 7;
    constexpr int32 kShadePen = 8;
    const int32 right = rect.right - 1;
    const int32 bottom = rect.bottom - 1;
    port->setPen(getPen(raised ? kLightPen : kShadePen));
    port->moveTo(UPoint(rect.left, bottom));
    port->lineTo(UPoint(rect.left, rect.top));
    port->lineTo(UPoint(right, rect.top));
    port->setPen(getPen(raised ? kShadePen : kLightPen));
    port->lineTo(UPoint(right, bottom));
    port->lineTo(UPoint(rect.left, bottom));
}

void UScheme::drawButtonFrame(UDrawDevice* port, const URect& rect, bool pressed) {
    if (!port || rect.isEmpty()) return;
    // The standard colours white and dark grey light and shade the edges.
    constexpr int32 kLight = 1;
    constexpr int32 kShade = 7;
    port->setPen(pressed ? kShade : kLight);
    port->moveTo(UPoint(rect.left, rect.bottom));
    port->lineTo(UPoint(rect.left, rect.top));
    port->lineTo(UPoint(rect.right, rect.top));
    port->setPen(pressed ? kLight : kShade);
    port->lineTo(UPoint(rect.right, rect.bottom));
    port->lineTo(UPoint(rect.left, rect.bottom));
}
