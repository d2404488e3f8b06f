// Orvanta::Rect: moving, centring, combining and line clipping. The edges are
// plain 32-bit integers; line clipping works in double precision and cuts
// toward zero.
#include "services/rect.h"

#include <algorithm>

namespace Orvanta {

namespace {

constexpr int32 kMaxMoves = 4;

// Region code of a point for line clipping: 1 below, 2 above, 4 right, 8 left.
int32 regionCode(const Rect& r, const Point& p) {
    int32 code = 0;
    if (p.y > r.bottom)
        code |= 1;
    else if (p.y < r.top)
        code |= 2;
    if (p.x > r.right)
        code |= 4;
    else if (p.x < r.left)
        code |= 8;
    return code;
}

// The line through a segment in slope form, y = m x + c. A vertical segment
// keeps its x when an end is moved onto the top or bottom edge.
struct Line {
    Line(const Point& p1, const Point& p2, const Rect& r)
        : vertical(p1.x == p2.x), x(p1.x),
          m(vertical ? 0.0 : double(int64(p2.y) - p1.y) / double(int64(p2.x) - p1.x)), c(p1.y - p1.x * m),
          yAtLeft(r.left * m + c), yAtRight(r.right * m + c) {}

    int32 xAt(int32 y) const { return vertical ? x : truncateToInt32((y - c) / m); }

    bool vertical;
    int32 x;
    double m;
    double c;
    double yAtLeft;
    double yAtRight;
};

// Moves p onto the edge its first outside bit names.
void moveOntoEdge(Point& p, int32 code, const Rect& r, const Line& line) {
    if (code & 1) {
        p = {line.xAt(r.bottom), r.bottom};
    } else if (code & 2) {
        p = {line.xAt(r.top), r.top};
    } else if (code & 4) {
        p = {r.right, truncateToInt32(line.yAtRight)};
    } else {
        p = {r.left, truncateToInt32(line.yAtLeft)};
    }
}

}  // namespace

namespace {

int32 moved(int32 edge, int64 by) { return saturateToInt32(int64(edge) + by); }

}  // namespace

Rect& Rect::offset(int32 dx, int32 dy) { return shift(dx, dy); }

Rect& Rect::shift(int64 dx, int64 dy) {
    left = moved(left, dx);
    right = moved(right, dx);
    top = moved(top, dy);
    bottom = moved(bottom, dy);
    return *this;
}

Rect& Rect::offset(const Point& by) { return offset(by.x, by.y); }

Rect& Rect::moveTo(const Point& origin) { return shift(int64(origin.x) - left, int64(origin.y) - top); }

Rect& Rect::inset(int32 d) { return inset(d, d, d, d); }

Rect& Rect::inset(int32 dx, int32 dy) { return inset(dx, dy, dx, dy); }

Rect& Rect::inset(int32 dLeft, int32 dTop, int32 dRight, int32 dBottom) {
    left = moved(left, dLeft);
    top = moved(top, dTop);
    right = moved(right, -int64(dRight));
    bottom = moved(bottom, -int64(dBottom));
    return *this;
}

Rect& Rect::centerHorizontally(const Rect& outer) {
    const int64 width = int64(right) - left;
    left = moved(outer.left, (int64(outer.right) - outer.left - width) / 2);
    right = moved(left, width);
    return *this;
}

Rect& Rect::centerVertically(const Rect& outer) {
    const int64 height = int64(bottom) - top;
    top = moved(outer.top, (int64(outer.bottom) - outer.top - height) / 2);
    bottom = moved(top, height);
    return *this;
}

Rect& Rect::centerIn(const Rect& outer) { return centerHorizontally(outer).centerVertically(outer); }

bool Rect::moveInside(const Rect& outer) {
    if (int64(right) - left > int64(outer.right) - outer.left || int64(bottom) - top > int64(outer.bottom) - outer.top)
        return false;
    if (left < outer.left)
        shift(int64(outer.left) - left, 0);
    else if (right > outer.right)
        shift(int64(outer.right) - right, 0);
    if (top < outer.top)
        shift(0, int64(outer.top) - top);
    else if (bottom > outer.bottom)
        shift(0, int64(outer.bottom) - bottom);
    return true;
}

bool Rect::intersect(const Rect& other) {
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
    bottom = std::max(bottom, top);
    right = std::max(right, left);
    return !isEmpty();
}

bool Rect::intersection(const Rect& a, const Rect& b, Rect& result) {
    result = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
    if (result.left <= result.right && result.top <= result.bottom) return true;
    result = {};
    return false;
}

bool Rect::join(const Rect& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
    return !isEmpty();
}

void Rect::subtract(const Rect& other) {
    if (other.left <= left && other.top <= top && right <= other.right && bottom <= other.bottom) {
        *this = {};
        return;
    }
    const int32 overlapTop = std::max(top, other.top);
    const Rect overlap(std::max(left, other.left), overlapTop, std::min(right, other.right),
                       std::max(std::min(bottom, other.bottom), overlapTop));
    if (overlap.right <= overlap.left || overlap.bottom <= overlap.top) return;
    if (int64(overlap.right) - overlap.left >= int64(right) - left) {
        if (top < overlap.top)
            bottom = overlap.top;
        else if (overlap.bottom < bottom)
            top = overlap.bottom;
    }
    if (int64(overlap.bottom) - overlap.top >= int64(bottom) - top) {
        if (left < overlap.left)
            right = overlap.left;
        else if (overlap.right < right)
            left = overlap.right;
    }
}

bool Rect::rectInside(const Rect& inner) const {
    return inner.left >= left && inner.top >= top && inner.right <= right && inner.bottom <= bottom;
}

bool Rect::intersects(const Rect& other) const {
    return std::max(left, other.left) <= std::min(right, other.right) &&
           std::max(top, other.top) <= std::min(bottom, other.bottom);
}

bool Rect::clipLine(Point& p1, Point& p2) const {
    int32 code1 = regionCode(*this, p1);
    int32 code2 = regionCode(*this, p2);
    if ((code1 | code2) == 0) return true;
    if (code1 & code2) return false;
    const Line line(p1, p2, *this);
    // An end reaches the border after at most two moves; the bound keeps
    // rounding at far-out coordinates from bouncing an end between edges.
    for (int32 moves = 0; code1 != 0; ++moves) {
        if (moves == kMaxMoves) return false;
        moveOntoEdge(p1, code1, *this, line);
        code1 = regionCode(*this, p1);
        if (code1 & code2) return false;
    }
    for (int32 moves = 0; code2 != 0; ++moves) {
        if (moves == kMaxMoves) return false;
        moveOntoEdge(p2, code2, *this, line);
        code2 = regionCode(*this, p2);
    }
    return true;
}

}  // namespace Orvanta
