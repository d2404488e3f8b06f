// UColor: the standard table, text forms, stored forms and the hue-based
// colour models.
#include "drawing/ucolor.h"

#include "base/fattributes.h"
#include "description/uidescription.h"
#include "description/uiwizard.h"
#include "services/translatedtext.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct StandardColor {
    const char* name;
    uint32 rgb;
};

// Entries 2 and 3 share one value, so "gray5" is the name printed for it.
constexpr std::array<StandardColor, UColor::kStandardCount> kStandardColors{{
    {"black", 0x000000},      {"white", 0xFFFFFF},        {"gray5", 0xEBEBEB},       {"gray10", 0xEBEBEB},
    {"gray20", 0xDEDEDE},     {"gray30", 0xC8C8C8},       {"gray40", 0xB4B4B4},      {"gray50", 0xA0A0A0},
    {"gray60", 0x8C8C8C},     {"gray70", 0x787878},       {"gray80", 0x6E6E6E},      {"gray90", 0x505050},
    {"red", 0xFF0000},        {"lightred", 0xFF7D7D},     {"darkred", 0x5A0000},     {"green", 0x00FF00},
    {"lightgreen", 0x8CFF8C}, {"darkgreen", 0x005A00},    {"blue", 0x0000FF},        {"lightblue", 0x99C1FF},
    {"darkblue", 0x00005A},   {"magenta", 0xFF00FF},      {"lightmagenta", 0xFFA3FF}, {"darkmagenta", 0x700070},
    {"yellow", 0xFFFF00},     {"lightyellow", 0xFFFFC8}, {"darkyellow", 0x646400},  {"orange", 0xFFA500},
    {"lightorange", 0xFFD564}, {"darkorange", 0x9F6700},  {"gold", 0xFFCC66},        {"black50", 0x323232},
    {"black70", 0x464646},
}};

TranslatedText gDisplayNames[UColor::kStandardCount] = {
    {"Black"},       {"White"},        {"Gray 5"},      {"Gray 10"},      {"Gray 20"},      {"Gray 30"},
    {"Gray 40"},     {"Gray 50"},      {"Gray 60"},     {"Gray 70"},      {"Gray 80"},      {"Gray 90"},
    {"Red"},         {"Light Red"},    {"Dark Red"},    {"Green"},        {"Light Green"},  {"Dark Green"},
    {"Blue"},        {"Light Blue"},   {"Dark Blue"},   {"Magenta"},      {"Light Magenta"}, {"Dark Magenta"},
    {"Yellow"},      {"Light Yellow"}, {"Dark Yellow"}, {"Orange"},       {"Light Orange"}, {"Dark Orange"},
    {"Gold"},        {"Black 50"},     {"Black 70"},
};
TranslatedText gUnknownColor{"Unknown Color"};

bool isStandardIndex(int32 index) { return index >= 0 && index < UColor::kStandardCount; }

uint16 widen(uint32 byte) { return uint16((byte & 0xFF) << 8); }
int32 highByte(uint16 channel) { return channel >> 8; }
// A 0..255 model value, held within the byte, as a channel.
uint16 channelFrom(double value) { return widen(uint32(std::clamp(std::trunc(value), 0.0, 255.0))); }

// The 256-entry palette of indexed colours: 16 base colours, a 6x6x6 cube
// and a 24-step grey ramp.
RGBColor paletteEntry(int32 index) {
    static constexpr uint32 kBase[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                         0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    uint32 rgb = 0;
    if (index < 16) {
        rgb = kBase[index];
    } else if (index < 232) {
        const auto level = [](int32 step) { return uint32(step == 0 ? 0 : 55 + step * 40); };
        const int32 cube = index - 16;
        rgb = level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
    } else {
        const uint32 grey = uint32(8 + (index - 232) * 10);
        rgb = grey << 16 | grey << 8 | grey;
    }
    return {widen(rgb >> 16), widen(rgb >> 8), widen(rgb)};
}

}  // namespace

CM_DEFINE_CLASS(UColor)

UColor::UColor(int32 standardIndex) { setStandard(standardIndex); }

UColor::UColor(uint32 rgb) { setRGB(rgb); }

UColor::UColor(const UColor& from, const UColor& to, float t) {
    const auto mix = [t](uint16 a, uint16 b) {
        return uint16(std::clamp(std::trunc(float(a) + (float(b) - float(a)) * t), 0.0f, 65535.0f));
    };
    red = mix(from.red, to.red);
    green = mix(from.green, to.green);
    blue = mix(from.blue, to.blue);
}

UColor::UColor(const char* name, int32 defaultIndex) {
    if (UIWizard::getMainWizard().getDescription()->getColor(name, *this)) return;
    if (!fromString(name, *this)) setStandard(defaultIndex);
}

void UColor::setStandard(int32 standardIndex) {
    // Indices come from skins, themes and plug-ins: outside the table, black.
    setRGB(kStandardColors[isStandardIndex(standardIndex) ? standardIndex : 0].rgb);
}

void UColor::setRGB(uint32 rgb) {
    index = kDirect;
    red = widen(rgb >> 16);
    green = widen(rgb >> 8);
    blue = widen(rgb);
}

void UColor::setRGB16(uint16 newRed, uint16 newGreen, uint16 newBlue) {
    index = kDirect;
    red = newRed;
    green = newGreen;
    blue = newBlue;
}

uint32 UColor::getRGB() const {
    return uint32(highByte(red)) << 16 | uint32(highByte(green)) << 8 | uint32(highByte(blue));
}

void UColor::getRGBColor(RGBColor& out) const {
    if (index < 0 || index > 255)
        out = {red, green, blue};
    else
        out = paletteEntry(index);
}

UColor::DeviceRGBA UColor::getDeviceRGBA(float alpha) const {
    return {red / 65536.0, green / 65536.0, blue / 65536.0, alpha};
}

bool UColor::operator==(const UColor& other) const {
    if (index != other.index) return false;
    return index >= 0 || (red == other.red && green == other.green && blue == other.blue);
}

const char* UColor::getStandardDisplayName(int32 standardIndex) {
    return TranslatedText::get(isStandardIndex(standardIndex) ? gDisplayNames[standardIndex] : gUnknownColor);
}

const char* UColor::getStandardName(int32 standardIndex) {
    return isStandardIndex(standardIndex) ? kStandardColors[standardIndex].name : nullptr;
}

// ---- text ---------------------------------------------------------------------------

namespace {

// Up to two hexadecimal digits per channel after any blanks, as "%2x%2x%2x"
// reads them: the first channel without a digit ends the reading, and it and
// the rest stay 0.
uint32 hexChannels(const char* digits) {
    uint32 rgb = 0;
    for (int32 channel = 0; channel < 3; ++channel) {
        uint32 value = 0;
        int32 taken = 0;
        while (std::isspace(static_cast<unsigned char>(*digits))) ++digits;
        while (taken < 2 && std::isxdigit(static_cast<unsigned char>(*digits))) {
            const char c = char(std::tolower(static_cast<unsigned char>(*digits++)));
            value = value * 16 + uint32(c <= '9' ? c - '0' : c - 'a' + 10);
            ++taken;
        }
        if (taken == 0) break;
        rgb |= value << (16 - 8 * channel);
    }
    return rgb;
}

}  // namespace

bool UColor::fromString(const char* text, UColor& out) {
    if (!text || !*text) return false;
    if (std::strlen(text) == 7 && text[0] == '#') {
        out.setRGB(hexChannels(text + 1));
        return true;
    }
    for (int32 i = 0; i < kStandardCount; ++i) {
        if (std::strcmp(text, kStandardColors[i].name) == 0) {
            out.setStandard(i);
            return true;
        }
    }
    return false;
}

void UColor::toString(Orvanta::String& out) const {
    for (int32 i = 0; index == kDirect && i < kStandardCount; ++i) {
        if (*this == UColor(kStandardColors[i].rgb)) {
            out.assign(kStandardColors[i].name);
            return;
        }
    }
    out.printf("#%02X%02X%02X", highByte(red), highByte(green), highByte(blue));
}

// ---- stored forms ---------------------------------------------------------------------

bool UColor::read(FArchive* archive) {
    Orvanta::FStreamer* stream = archive->getStream();
    uint16 r = 0, g = 0, b = 0;
    if (!stream->readUInt16(r) || !stream->readUInt16(b) || !stream->readUInt16(g)) return false;
    setRGB16(r, g, b);
    return archive->getResult() == FArchive::kResultGood;
}

bool UColor::write(FArchive* archive) const {
    Orvanta::FStreamer* stream = archive->getStream();
    return stream->writeUInt16(red) && stream->writeUInt16(blue) && stream->writeUInt16(green) &&
           archive->getResult() == FArchive::kResultGood;
}

bool UColor::storeAttributes(FAttributes* attributes) const {
    attributes->setInt("Red", red);
    attributes->setInt("Green", green);
    attributes->setInt("Blue", blue);
    return true;
}

bool UColor::restoreAttributes(FAttributes* attributes) {
    attributes->getInt16("Red", red);
    attributes->getInt16("Green", green);
    attributes->getInt16("Blue", blue);
    return true;
}

// ---- colour models ----------------------------------------------------------------------

void UColor::getHSV(int32& hue, int32& saturation, int32& value) const {
    const int32 r = highByte(red), g = highByte(green), b = highByte(blue);
    const int32 max = std::max({r, g, b});
    const int32 min = std::min({r, g, b});
    value = max;
    saturation = max > 0 ? int32(std::trunc(float(max - min) * 255.0f / float(max))) : 0;
    if (saturation == 0) {
        hue = 0;
        return;
    }
    const float d = float(max - min);
    const float rc = float(max - r) / d, gc = float(max - g) / d, bc = float(max - b) / d;
    float h = r == max ? bc - gc : g == max ? 2.0f + rc - bc : 4.0f + gc - rc;
    if (h < 0) h += 6.0f;
    hue = int32(std::trunc(double(h) / 6.0 * 255.0));
}

void UColor::getHLS(int32& hue, int32& lightness, int32& saturation) const {
    const double r = highByte(red) / 255.0, g = highByte(green) / 255.0, b = highByte(blue) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2.0;
    lightness = int32(std::trunc(l * 255.0));
    if (max == min) {
        hue = 0;
        saturation = 0;
        return;
    }
    const double d = max - min;
    const double s = l <= 0.5 ? d / (max + min) : d / (2.0 - max - min);
    double h = r == max ? (g - b) / d : g == max ? 2.0 + (b - r) / d : 4.0 + (r - g) / d;
    h /= 6.0;
    if (h < 0) h += 1.0;
    hue = int32(std::trunc(h * 255.0));
    saturation = int32(std::trunc(s * 255.0));
}

void UColor::fromHueSaturation(int32 hue, int32 lightness, int32 saturation) {
    const double h = hue / 255.0 * 360.0, l = lightness / 255.0, s = saturation / 255.0;
    if (s == 0) {
        red = green = blue = channelFrom(l * 255.0);
        return;
    }
    const double m2 = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    const auto value = [m1, m2](double x) {
        if (x < 0) x += 360.0;
        if (x > 360.0) x -= 360.0;
        if (x < 60.0) return m1 + (m2 - m1) * x / 60.0;
        if (x < 180.0) return m2;
        if (x < 240.0) return m1 + (m2 - m1) * (240.0 - x) / 60.0;
        return m1;
    };
    red = channelFrom(value(h + 120.0) * 255.0);
    green = channelFrom(value(h) * 255.0);
    blue = channelFrom(value(h - 120.0) * 255.0);
}

void UColor::setHue(int32 hue) {
    int32 oldHue = 0, s = 0, v = 0;
    getHSV(oldHue, s, v);
    if (s == 0) {
        red = green = blue = widen(uint32(v));
        return;
    }
    const double x = hue * 6.0 / 256.0;
    const int32 i = int32(std::trunc(x));
    const double f = x - i;
    const double p = std::trunc(v * (1.0 - s / 255.0));
    const double q = std::trunc(v * (1.0 - f * s / 255.0));
    const double t = std::trunc(v * (1.0 - (1.0 - f) * s / 255.0));
    const double vv = v;
    double r = 0, g = 0, b = 0;
    switch (i) {
        case 0: r = vv, g = t, b = p; break;
        case 1: r = q, g = vv, b = p; break;
        case 2: r = p, g = vv, b = t; break;
        case 3: r = p, g = q, b = vv; break;
        case 4: r = t, g = p, b = vv; break;
        case 5: r = vv, g = p, b = q; break;
        default: break;
    }
    red = channelFrom(r);
    green = channelFrom(g);
    blue = channelFrom(b);
}

void UColor::brighten(float factor) {
    int32 h = 0, l = 0, s = 0;
    getHLS(h, l, s);
    const float scaled = l == 0 && factor > 1.0f ? (factor - 1.0f) * 255.0f : float(l) * factor;
    // Held within 0..255 (a NaN factor gives 0).
    fromHueSaturation(h, std::isnan(scaled) ? 0 : int32(std::clamp(std::trunc(scaled), 0.0f, 255.0f)), s);
}

void UColor::invert() {
    if (index != kDirect) return;
    // Full 16-bit channels (above 0xFF00) turn into 0, not into near-white.
    const auto opposite = [](uint16 c) { return uint16(std::max(0, 0xFF00 - int32(c))); };
    red = opposite(red);
    green = opposite(green);
    blue = opposite(blue);
}
