// UTransform2D, the integer offset and scale between the coordinates a view
// draws in and those of the device beneath: device = point × scale + offset,
// axis by axis. Both scales stay non-zero.
#pragma once

#include "base/cmobject.h"
#include "services/point.h"
#include "services/rect.h"

class UTransform2D : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UTransform2D, CmObject)

public:
    UTransform2D() = default;
    explicit UTransform2D(const Orvanta::Point& offset) : dx(offset.x), dy(offset.y) {}
    UTransform2D(const UTransform2D& other) = default;
    UTransform2D& operator=(const UTransform2D& other);

    void reset();
    void translate(const Orvanta::Point& by);
    // Multiplies the present factors.
    void scale(const Orvanta::Point& factors);

    // Into device coordinates; a factor of 1 skips its multiplication.
    void transformPoint(Orvanta::Point& point) const;
    void transformRect(Orvanta::Rect& rect) const;
    // Scales without translating (pen movements).
    void scaleOffset(Orvanta::Point& offset) const;
    // Back from the device: (c − offset) / scale, dividing with truncation
    // toward zero and only where the scale is not 1.
    void inverseTransformPoint(Orvanta::Point& point) const;
    void inverseTransformRect(Orvanta::Rect& rect) const;

    int32 dx = 0;
    int32 dy = 0;
    int32 sx = 1;
    int32 sy = 1;

private:
    // One axis: (coordinate, scale, offset) → coordinate.
    using Axis = int32 (*)(int32, int32, int32);
    void mapPoint(Orvanta::Point& point, Axis axis) const;
    void mapRect(Orvanta::Rect& rect, Axis axis) const;
};
