// Orvanta::Rect, the plain integer rectangle of the GUI layer: view frames,
// drawing calls, hit tests and layout pass it by reference. left and top
// belong to the rectangle, right and bottom lie just outside it; a rectangle
// is empty when right <= left or bottom <= top. Nothing normalises a
// rectangle: one built inverted stays so until an operation changes it (the
// start of a union is an inverted rectangle).
#pragma once

#include "services/point.h"

namespace Orvanta {

// value held within the int32 range. Views use the ends of that range as
// "no limit", so moving or growing such a rectangle must stop there rather
// than overflow.
constexpr int32 saturateToInt32(int64 value) {
    return value > 2147483647 ? 2147483647 : value < -2147483647 - 1 ? -2147483647 - 1 : int32(value);
}

struct Rect {
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;

    constexpr Rect() = default;
    constexpr Rect(int32 left, int32 top, int32 right, int32 bottom)
        : left(left), top(top), right(right), bottom(bottom) {}
    constexpr Rect(int32 width, int32 height) : right(width), bottom(height) {}
    // No reordering: from may lie below or right of to.
    constexpr Rect(const Point& from, const Point& to) : left(from.x), top(from.y), right(to.x), bottom(to.y) {}
    constexpr Rect(const Point& origin, int32 width, int32 height)
        : left(origin.x), top(origin.y), right(saturateToInt32(int64(origin.x) + width)),
          bottom(saturateToInt32(int64(origin.y) + height)) {}

    // Sizes beyond the int32 range stop at its ends.
    constexpr int32 getWidth() const { return saturateToInt32(int64(right) - left); }
    constexpr int32 getHeight() const { return saturateToInt32(int64(bottom) - top); }
    constexpr Point getTopLeft() const { return {left, top}; }

    // Each changes the rectangle in place and returns it; edges stop at the
    // ends of the int32 range.
    Rect& offset(int32 dx, int32 dy);
    Rect& offset(const Point& by);
    // Puts left and top at origin, keeping the size.
    Rect& moveTo(const Point& origin);
    // Moves the edges inward; negative amounts grow the rectangle.
    Rect& inset(int32 d);
    Rect& inset(int32 dx, int32 dy);
    Rect& inset(int32 dLeft, int32 dTop, int32 dRight, int32 dBottom);
    // Keeps the size; the halving truncates toward zero, also for a
    // rectangle larger than outer.
    Rect& centerHorizontally(const Rect& outer);
    Rect& centerVertically(const Rect& outer);
    Rect& centerIn(const Rect& outer);
    // Moves the rectangle within outer without resizing it; false, with no
    // change, when it is wider or higher than outer.
    bool moveInside(const Rect& outer);

    // The overlap; rectangles that do not meet leave a zero-width or
    // zero-height rectangle where they were clipped. True when not empty.
    bool intersect(const Rect& other);
    // The overlap of a and b into result; true when they overlap or touch,
    // else result becomes (0, 0, 0, 0).
    static bool intersection(const Rect& a, const Rect& b, Rect& result);
    // The bounding rectangle of both; true when not empty. An empty other
    // counts like any other.
    bool join(const Rect& other);
    // Removes other where what remains is one rectangle: an edge band stays
    // (the upper or left one when other cuts through the middle); a corner
    // overlap changes nothing; full cover leaves (0, 0, 0, 0).
    void subtract(const Rect& other);

    // Between records of the same four-edge layout (the plug-in view rectangle).
    template <typename Record>
    void copyTo(Record& out) const {
        out.left = left;
        out.top = top;
        out.right = right;
        out.bottom = bottom;
    }
    template <typename Record>
    void copyFrom(const Record& in) {
        left = in.left;
        top = in.top;
        right = in.right;
        bottom = in.bottom;
    }

    bool isEmpty() const { return right <= left || bottom <= top; }
    bool pointInside(const Point& p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    // True also for an inner rectangle equal to this one.
    bool rectInside(const Rect& inner) const;
    // True also when they only share an edge or a corner.
    bool intersects(const Rect& other) const;

    bool operator==(const Rect&) const = default;

    // Moves the ends of the segment p1-p2 that lie outside onto the border
    // (here the right and bottom edges count as inside); false when no part
    // of the segment lies in the rectangle.
    bool clipLine(Point& p1, Point& p2) const;
    // The same test on copies: the points are not changed.
    bool lineIntersects(Point p1, Point p2) const { return clipLine(p1, p2); }

private:
    Rect& shift(int64 dx, int64 dy);
};

}  // namespace Orvanta
