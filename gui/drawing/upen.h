// UPen, how the draw device draws lines: a style (2: draw nothing), a dash
// switch, a width in pixels, a colour, an opacity and smoothing.
#pragma once

#include "drawing/ucolor.h"

class UPen : public CmObject {
    CM_DECLARE_CLASS(UPen, CmObject)

public:
    // Black.
    UPen() = default;
    explicit UPen(int32 standardIndex) : color(standardIndex) {}
    explicit UPen(const UColor& color) : color(color) {}
    UPen(const UPen& other) = default;
    UPen& operator=(const UPen& other) = default;

    const UColor& getColor() const { return color; }
    void setColor(const UColor& newColor) { color = newColor; }

    // Binary form: the colour, int16 style, int16 dash, int32 width, float
    // alpha, bool antialias. No attribute form.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

    int16 style = 0;
    int16 dash = 0;
    int32 width = 1;
    float alpha = 1.0f;
    bool antialias = false;

private:
    UColor color;
};
