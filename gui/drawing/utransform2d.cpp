// UTransform2D: mapping into the device and back.
#include "drawing/utransform2d.h"

namespace {

int32 forward(int32 c, int32 scale, int32 offset) { return (scale == 1 ? c : c * scale) + offset; }
// The exact inverse of forward where the division has no remainder; else the
// quotient is cut toward zero.
int32 backward(int32 c, int32 scale, int32 offset) { return scale == 1 ? c - offset : (c - offset) / scale; }

}  // namespace

UTransform2D& UTransform2D::operator=(const UTransform2D& other) {
    dx = other.dx;
    dy = other.dy;
    sx = other.sx;
    sy = other.sy;
    return *this;
}

void UTransform2D::reset() { dx = dy = 0, sx = sy = 1; }

void UTransform2D::translate(const Orvanta::Point& by) {
    dx += by.x;
    dy += by.y;
}

void UTransform2D::scale(const Orvanta::Point& factors) {
    sx *= factors.x;
    sy *= factors.y;
}

void UTransform2D::transformPoint(Orvanta::Point& point) const { mapPoint(point, forward); }

void UTransform2D::transformRect(Orvanta::Rect& rect) const { mapRect(rect, forward); }

void UTransform2D::scaleOffset(Orvanta::Point& offset) const {
    offset.x = forward(offset.x, sx, 0);
    offset.y = forward(offset.y, sy, 0);
}

void UTransform2D::inverseTransformPoint(Orvanta::Point& point) const { mapPoint(point, backward); }

void UTransform2D::inverseTransformRect(Orvanta::Rect& rect) const { mapRect(rect, backward); }

void UTransform2D::mapPoint(Orvanta::Point& point, Axis axis) const {
    point.x = axis(point.x, sx, dx);
    point.y = axis(point.y, sy, dy);
}

void UTransform2D::mapRect(Orvanta::Rect& rect, Axis axis) const {
    Orvanta::Point topLeft{rect.left, rect.top}, bottomRight{rect.right, rect.bottom};
    mapPoint(topLeft, axis);
    mapPoint(bottomRight, axis);
    rect = Orvanta::Rect(topLeft, bottomRight);
}
