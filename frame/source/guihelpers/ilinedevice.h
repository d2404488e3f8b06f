// What the line batch needs of a drawing device: its pen, and drawing many
// separate line segments in one call. The drawing layer implements it over
// its device; tests use a recording double.
#pragma once

#include "base/ftypes.h"

// The pen state the device draws lines with, copied by value.
struct LinePen {
    int16 style = 0;
    int16 flags = 0;
    int32 width = 0;
    uint32 color = 0;  // the drawing layer's colour value, copied unchanged
    float opacity = 1.0f;
    // Set on pens handed over by a line batch; the device keeps it with the rest.
    uint8 batched = 0;
};

class ILineDevice {
public:
    virtual ~ILineDevice() = default;

    // [main-thread] The device's current pen.
    virtual LinePen getPen() const = 0;
    // [main-thread] The pen of the following drawing.
    virtual void setPen(const LinePen& pen) = 0;
    // [main-thread] count / 4 separate segments, each x1, y1, x2, y2 in the
    // device's coordinates, with the current pen.
    virtual void drawLines(const int32* values, int32 count) = 0;
};
