// The standard look and its entries.
#include "drawing/uscheme.h"

#include "drawing/udrawdevice.h"

namespace {

// Standard colour of each look colour: field backgrounds white, texts black,
// inactive texts grey, frames in greys.
constexpr int32 kStandardOfColor[UScheme::kColorCount] = {
    5, 1, 2, 8, 3, 9, 7, 4, 9, 7, 4, 9,  // buttons and frames
    1, 0, 7, 9, 4,                       // data fields
    5, 5, 5,                             // window, dialog, panel
    0, 7,                                // labels
    4, 5, 18, 19, 0, 1, 1, 0, 19, 0,     // work area .. list selection text
    30, 0, 1, 18, 5, 9,                  // tooltip .. sort marker
    0,                                   // LED field background
};

// Sizes of the look fonts: message, label, small label, tiny label, data,
// small data, large data, monospaced, small monospaced, list, tab, column,
// song position, small song position.
constexpr int32 kFontSizes[UScheme::kFontCount] = {13, 11, 9, 8, 11, 10, 14, 11, 9, 11, 11, 10, 18, 12};

constexpr int32 kMetrics[UScheme::kMetricCount] = {4, 20, 70, 16, 60, 2, 15, 16, 16, 16, 3, 1, 20, 80, 4, 18};

}  // namespace

UScheme::UScheme() {
    for (int32 i = 0; i < kColorCount; ++i) colors[i] = UColor(kStandardOfColor[i]);
    for (int32 i = 0; i < kFontCount; ++i) fonts[i] = UFont(0, kFontSizes[i], 0, 0, 1.0f);
    for (int32 i = 0; i < kMetricCount; ++i) metrics[i] = kMetrics[i];
}

UScheme& UScheme::getCurrent() {
    static UScheme* current = new UScheme;  // lives for the run
    return *current;
}

UColor UScheme::getColor(int32 index) { return colors[inTable(index, kColorCount)]; }
UBrush UScheme::getBrush(int32 index) { return UBrush(getColor(index)); }
UPen UScheme::getPen(int32 index) { return UPen(getColor(index)); }
UFont UScheme::getFont(int32 index) { return fonts[inTable(index, kFontCount)]; }
int32 UScheme::getMetric(int32 index) { return metrics[inTable(index, kMetricCount)]; }

bool UScheme::getColorByName(const char* name, UColor& out) {
    auto found = namedColors.find(name ? name : "");
    if (found == namedColors.end()) return false;
    out = found->second;
    return true;
}

UColor UScheme::getNamedColor(const char* name, int32 fallback) {
    UColor color(fallback);
    getColorByName(name, color);
    return color;
}

void UScheme::drawElement(UDrawDevice* port, const URect& rect, int32 kind, int32) {
    if (kind == kTextFieldFrame || kind == kListBoxFrame) drawFieldFrame(port, rect);
}

void UScheme::drawFieldFrame(UDrawDevice* port, const URect& rect) {
    URect frame(rect);
    frame.inset(2, 2);
    port->setPen(getPen(kDataFieldForeInactive));
    port->frameRect(frame);
}

void UScheme::setColor(int32 index, const UColor& color) {
    if (index >= 0 && index < kColorCount) colors[index] = color;
}

void UScheme::setFont(int32 index, const UFont& font) {
    if (index >= 0 && index < kFontCount) fonts[index] = font;
}

void UScheme::setMetric(int32 index, int32 value) {
    if (index >= 0 && index < kMetricCount) metrics[index] = value;
}

void UScheme::setNamedColor(const char* name, const UColor& color) { namedColors[name ? name : ""] = color; }
