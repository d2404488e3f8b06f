// UDynamicBitmap: the nine pieces, stretched or tiled with their phase.
#include "drawing/udynamicbitmap.h"

#include "drawing/uphysicaldrawdevice.h"

#include <algorithm>

// One drawing of the picture: the device, the delegate, the part drawn and the mode.
struct UDynamicBitmap::Pass {
    UPhysicalDrawDevice* device;
    UBitmap* delegate;
    URect source;
    int16 mode;

    // The piece's part within the drawn part; false when they do not meet.
    bool clip(const URect& piece, URect& part) const {
        Orvanta::Rect overlap;
        const bool meets = Orvanta::Rect::intersection(piece, source, overlap);
        part = overlap;
        return meets;
    }

    void tile(const URect& from, const URect& to) const { delegate->drawOn(device, from, to, mode); }

    // The piece's drawn part at its own size with its top left at (x, y).
    void corner(const URect& piece, int32 x, int32 y) const {
        URect part;
        if (clip(piece, part)) tile(part, URect(x, y, x + part.getWidth(), y + part.getHeight()));
    }

    void stretch(const URect& piece, const URect& to) const { device->drawBitmap(*delegate, piece, to, mode); }

    // Tiles of the piece's width from x0 to x1, the first cut by the phase
    // on its left, the last cut at x1; each column goes to drawColumn.
    template <typename DrawColumn>
    static void across(const URect& piece, int32 x0, int32 x1, int32 phase, DrawColumn drawColumn) {
        const int32 width = piece.getWidth();
        if (width <= 0) return;
        URect from(piece);
        int32 left = x0;
        int32 right = x0 + width;
        if (phase % width != 0) {
            const int32 cut = phase % width;
            from.left += cut;
            right -= cut;
            drawColumn(from, left, right);
            from.left = piece.left;
            left = right;
            right += width;
        }
        for (; right <= x1; left = right, right += width) drawColumn(from, left, right);
        if (left <= x1) {
            from.right -= right - x1;
            drawColumn(from, left, x1);
        }
    }

    // The same downwards into area; tiles are the piece's width, or the
    // area's with fullWidth.
    void down(const URect& piece, const URect& area, int32 phase, bool fullWidth) const {
        const int32 height = piece.getHeight();
        if (height <= 0) return;
        const int32 right = fullWidth ? area.right : area.left + piece.getWidth();
        URect from(piece);
        int32 top = area.top;
        int32 bottom = area.top + height;
        if (phase % height != 0) {
            const int32 cut = phase % height;
            from.top += cut;
            bottom -= cut;
            tile(from, URect(area.left, top, right, bottom));
            from.top = piece.top;
            top = bottom;
            bottom += height;
        }
        for (; bottom <= area.bottom; top = bottom, bottom += height) tile(from, URect(area.left, top, right, bottom));
        if (top <= area.bottom) {
            from.bottom -= bottom - area.bottom;
            tile(from, URect(area.left, top, right, area.bottom));
        }
    }

    // A band of tiles of the given height at y from x0 to x1.
    void band(const URect& piece, int32 x0, int32 x1, int32 y, int32 height, int32 phase) const {
        across(piece, x0, x1, phase,
               [&](const URect& from, int32 left, int32 right) { tile(from, URect(left, y, right, y + height)); });
    }
};

UDynamicBitmap::UDynamicBitmap(UBitmap* delegate, int32 flags, const URect& inner)
    : UDelegatedBitmap(delegate),
      inner(inner),
      flags(flags),
      tileHorizontally((flags & kTileHorizontally) != 0),
      tileVertically((flags & kTileVertically) != 0) {
    if (delegate) size = UPoint(delegate->getWidth(), delegate->getHeight());
}

bool UDynamicBitmap::drawOn(UPhysicalDrawDevice* device, const URect& s, const URect& t, int16 mode) {
    if (!device || !getDelegate()) return true;
    const Pass pass{device, getDelegate(), s, mode};
    const int32 w = size.x, h = size.y;
    const int32 l = inner.left, top = inner.top, r = inner.right, b = inner.bottom;
    const int32 sL = std::max(s.left, l), sR = std::min(s.right, r);
    const int32 sT = std::max(s.top, top), sB = std::min(s.bottom, b);
    const int32 bottomMargin = h - sB;
    const int32 xL = t.left + sL, xR = t.right - (w - sR);
    const int32 yT = t.top + sT, yB = t.bottom - bottomMargin;
    const int32 innerHeight = t.getHeight() - (bottomMargin + top);
    URect part;

    if (top >= s.top) {
        const int32 topH = innerHeight < 0 ? top + innerHeight : top;
        pass.corner(URect(0, 0, l, topH), t.left, t.top);
        const URect edge(l, 0, r, topH);
        if (pass.clip(edge, part) && part.getWidth() > 0) {
            if (tileHorizontally)
                pass.band(edge, xL, xR, t.top, topH, part.left - l);
            else
                pass.stretch(edge, URect(xL, t.top, xR, yT));
        }
        pass.corner(URect(r, 0, w, topH), xR, t.top);
    }

    if (b >= s.top && top <= s.bottom && innerHeight > 0) {
        const URect left(0, top, l, b);
        if (pass.clip(left, part) && part.getHeight() > 0) {
            if (tileVertically)
                pass.down(left, URect(t.left, yT, t.left + part.getWidth(), yB), part.top - top, false);
            else
                pass.stretch(left, URect(t.left, yT, xL, yB));
        }
        const URect centre(l, top, r, b);
        if (pass.clip(centre, part)) {
            const URect area(xL, yT, xR, yB);
            const int32 phaseX = part.left - l, phaseY = part.top - top;
            if (tileHorizontally && tileVertically)
                Pass::across(centre, xL, xR, phaseX, [&](const URect& from, int32 x0, int32 x1) {
                    pass.down(from, URect(x0, yT, x1, yB), phaseY, true);
                });
            else if (tileHorizontally)
                pass.band(centre, xL, xR, yT, yB - yT, phaseX);
            else if (tileVertically)
                pass.down(centre, area, phaseY, true);
            else
                pass.stretch(centre, area);
        }
        const URect right(r, top, w, b);
        if (pass.clip(right, part) && part.getHeight() > 0) {
            if (tileVertically)
                pass.down(right, URect(xR, yT, xR + part.getWidth(), yB), part.top - top, false);
            else
                pass.stretch(right, URect(xR, yT, t.right, yB));
        }
    }

    if (b <= s.bottom) {
        pass.corner(URect(0, b, l, h), t.left, yB);
        const URect edge(l, b, r, h);
        if (pass.clip(edge, part) && part.getWidth() > 0) {
            if (tileHorizontally)
                pass.band(edge, xL, xR, yB, h - b, part.left - l);
            else
                pass.stretch(edge, URect(xL, yB, xR, t.bottom));
        }
        pass.corner(URect(r, b, w, h), xR, yB);
    }
    return true;
}
