// UColorSpace, the screen as the drawing code sees it: the pixel depth of
// the deepest screen (at least 8), the number of colours that gives (-1 for
// unlimited) and its pixel format. Our windows are drawn into 32-bit
// surfaces on every back-end, so the screens report depth 32. Platform
// images and colours are device RGB (sRGB) throughout. One current instance
// a process. Also the microsecond up-time clock. Main thread only.
#pragma once

#include "base/cmobject.h"

class UColorSpace : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UColorSpace, CmObject)

public:
    struct PixelFormat {
        int16 pixelSize = 8;
        int16 pixelType = 0;
        int16 componentCount = 1;
        int16 componentSize = 8;
    };

    // Becomes the current colour space; reads the screen format.
    UColorSpace();
    UColorSpace(const UColorSpace&) = delete;
    ~UColorSpace() override;

    // [main-thread] The current one, made on first use.
    static UColorSpace& current();
    // [main-thread] A new current one (after a screen change).
    static void replace();

    int32 getColorCount() const { return colorCount; }
    int32 getDepth() const { return depth; }
    const PixelFormat& getPixelFormat() const { return pixelFormat; }
    // Takes the deepest of the screens' pixel formats, at least 8 bits.
    void readScreenFormat(const PixelFormat* screens, int32 count);

    // Nothing to do on screens of more than 256 colours.
    void releasePalette() {}
    void updatePalette() {}

    // Time since the system started, in microseconds; true.
    static bool getUpTimeMicroseconds(int64& out);

private:
    int32 colorCount = 256;
    int32 depth = 8;
    PixelFormat pixelFormat;
};
