// UColor, the persistent colour of the drawing layer: 16-bit red, green and
// blue channels and an index word, -1 for a direct colour or the number of an
// entry of the output device's colour table. Eight-bit channel values are
// kept in the high byte (0xAB is stored as 0xAB00) and read back from it.
//
// The class also holds the program's standard table of 33 named colours
// (brushes, pens and look schemes are built from its indices), the text forms
// of colours ("#RRGGBB" or a standard name) and the conversions between RGB
// and the hue-based models (HSV, HLS) on a 0..255 scale. Colours are values
// of one thread; the table is constant.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"

// Three 16-bit channels, as colour tables and plug-ins exchange them.
struct RGBColor {
    uint16 red = 0;
    uint16 green = 0;
    uint16 blue = 0;
};

class UColor : public CmObject {
    CM_DECLARE_CLASS(UColor, CmObject)

public:
    static constexpr int32 kStandardCount = 33;
    static constexpr int16 kDirect = -1;

    // Channels for a drawing context, each 0.0 up to just below 1.0.
    struct DeviceRGBA {
        double red;
        double green;
        double blue;
        double alpha;
    };

    // Standard entry 0 (black).
    UColor() : UColor(int32(0)) {}
    // The standard entry; an index outside the table gives entry 0.
    explicit UColor(int32 standardIndex);
    // From 0xRRGGBB (note: an int literal picks the standard index; write 0x..u).
    explicit UColor(uint32 rgb);
    UColor(uint16 red, uint16 green, uint16 blue) : red(red), green(green), blue(blue) {}
    // Each channel from + (to - from) * t, cut toward zero.
    UColor(const UColor& from, const UColor& to, float t);
    // The main description's colour of that name, else a colour text
    // (fromString), else the standard entry defaultIndex.
    UColor(const char* name, int32 defaultIndex);
    UColor(const UColor& other) = default;
    UColor& operator=(const UColor& other) = default;

    void setStandard(int32 standardIndex);
    void setRGB(uint32 rgb);
    void setRGB16(uint16 newRed, uint16 newGreen, uint16 newBlue);
    void setRGBColor(const RGBColor& color) { setRGB16(color.red, color.green, color.blue); }

    // 0xRRGGBB from the high bytes.
    uint32 getRGB() const;
    // The channels of a direct colour, else the device colour table's entry.
    void getRGBColor(RGBColor& out) const;
    DeviceRGBA getDeviceRGBA(float alpha) const;

    int16 getIndex() const { return index; }
    // Makes the colour an entry of the device's colour table (kDirect: the
    // channels again); the channels stay.
    void setIndex(int16 entry) { index = entry; }
    uint16 getRed() const { return red; }
    uint16 getGreen() const { return green; }
    uint16 getBlue() const { return blue; }

    // Equal indices, and for direct colours equal channels.
    bool operator==(const UColor& other) const;
    bool operator!=(const UColor& other) const { return !(*this == other); }

    // [main-thread] The translated display name; "Unknown Color" outside the table.
    static const char* getStandardDisplayName(int32 standardIndex);
    // The short name ("gray5") of a standard entry; null outside the table.
    static const char* getStandardName(int32 standardIndex);

    // "#RRGGBB" (hexadecimal, either case) or a standard short name (exact
    // case); false, leaving out alone, for anything else.
    static bool fromString(const char* text, UColor& out);
    // The first standard name of an equal direct colour, else "#RRGGBB".
    void toString(Orvanta::String& out) const;

    // Binary form: uint16 red, blue, green (in that order). Reading makes the
    // colour direct; a cut record changes nothing.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // Integers "Red", "Green" and "Blue"; restoring leaves the index.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    void getHSV(int32& hue, int32& saturation, int32& value) const;
    void getHLS(int32& hue, int32& lightness, int32& saturation) const;
    // Sets the channels from hue, lightness and saturation; the index stays.
    void fromHueSaturation(int32 hue, int32 lightness, int32 saturation);
    // A new hue with the same saturation and value.
    void setHue(int32 hue);
    // Scales the lightness (black takes factor - 1 of full lightness).
    void brighten(float factor);
    // A direct colour becomes its opposite; an indexed one stays.
    void invert();

private:
    int16 index = kDirect;
    uint16 red = 0;
    uint16 green = 0;
    uint16 blue = 0;
};
