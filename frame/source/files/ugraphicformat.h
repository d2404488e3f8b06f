// UGraphicFormat, the description of a picture as its graphic file handler
// reads it from a file: size, resolution, colour depth and colour model. It
// travels in a picture's UGraphicMetaInfo under UGraphicMetaInfo::kFormatKey.
#pragma once

#include "base/cmobject.h"
#include "services/point.h"

class UGraphicFormat : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UGraphicFormat, CmObject)

public:
    // Colour models.
    static constexpr int32 kMonochrome = 0;
    static constexpr int32 kPalette = 1;
    static constexpr int32 kRGB = 2;
    static constexpr int32 kGrayscale = 3;
    static constexpr int32 kCMYK = 4;
    static constexpr int32 kYCbCr = 5;
    static constexpr int32 kYCCK = 6;
    static constexpr int32 kUnknownModel = 7;

    // [main-thread] The user's name of a colour model, translated; "(Unknown)"
    // for any code outside the list.
    static const char* colourModelName(int32 colourModel);

    // Width and height in pixels.
    Orvanta::Point size;
    // Dots per inch.
    int32 horizontalResolution = 72;
    int32 verticalResolution = 72;
    // Bits per pixel.
    int32 bitDepth = 24;
    int32 colourModel = kRGB;
};
