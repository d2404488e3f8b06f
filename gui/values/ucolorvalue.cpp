// Colour values.
#include "values/ucolorvalue.h"

#include "drawing/ucolor.h"

#include <cstdio>

CM_DEFINE_CLASS(UColorValue)

void UColorValue::getString(Orvanta::String& out) const { out.printf("#%06X", unsigned(getIntValue())); }

void UColorValue::setFromString(const char* text) {
    if (!text || !*text) return;
    unsigned number = 0xFFFFFFFF;
    if (text[0] == '#')
        std::sscanf(text + 1, "%X", &number);
    else if (int decimal = 0; std::sscanf(text, "%d", &decimal) == 1)
        number = unsigned(decimal);
    if (number == 0xFFFFFFFF) return;
    applyIntValue(int32(number & 0x7FFFFFFF));
}

void UColorValue::getColor(UColor& out) const { out.setRGB(uint32(getIntValue()) & 0xFFFFFF); }

void UColorValue::setColor(const UColor& color) { setIntValue(int32(color.getRGB() & 0xFFFFFF)); }
