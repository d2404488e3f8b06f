// Tiling, fitting and margin pictures on a draw device.
#include "drawing/ubitmaptiling.h"

#include "drawing/ubitmap.h"
#include "drawing/udrawdevice.h"

#include <algorithm>

namespace {

constexpr int32 kModeCopy = 4;
constexpr int32 kModeTransparent = 3;

// Tiles of source's width from x up to end at top, of the given height, the
// last one cut (its source cut by the same amount). Answers where they end.
int32 tileAcross(UDrawDevice* device, UBitmap* bitmap, const URect& source, int32 x, int32 end, int32 top,
                 int32 height) {
    const int32 width = source.getWidth();
    if (width <= 0) return x;
    while (x < end) {
        const int32 right = std::min(x + width, end);
        const URect piece(source.left, source.top, source.left + (right - x), source.bottom);
        device->drawBitmap(*bitmap, piece, URect(x, top, right, top + height), kModeTransparent);
        x = right;
    }
    return x;
}

// One row of a margin picture: its left piece, the repeated middle and its
// right piece, source rows from sourceTop for height pixels, at y.
void marginRow(UDrawDevice* device, UBitmap* bitmap, const URect& area, const URect& m, int32 sourceTop,
               int32 height, int32 y, bool middle) {
    const int32 w = bitmap->getWidth();
    const int32 sourceBottom = sourceTop + height;
    device->drawBitmap(*bitmap, URect(0, sourceTop, m.left, sourceBottom), URect(area.left, y, area.left + m.left, y + height),
                       kModeTransparent);
    int32 x = area.left + m.left;
    if (middle)
        x = tileAcross(device, bitmap, URect(m.left, sourceTop, w - m.right, sourceBottom), x, area.right - m.right, y,
                       height);
    device->drawBitmap(*bitmap, URect(w - m.right, sourceTop, w, sourceBottom), URect(x, y, x + m.right, y + height),
                       kModeTransparent);
}

// The top and bottom rows of a margin picture.
void marginCaps(UDrawDevice* device, UBitmap* bitmap, const URect& area, const URect& m) {
    const int32 h = bitmap->getHeight();
    marginRow(device, bitmap, area, m, 0, m.top, area.top, true);
    marginRow(device, bitmap, area, m, h - m.bottom, m.bottom, area.bottom - m.bottom, true);
}

// Bands of the picture's middle rows down the area, the last one cut;
// none when the middle has no height.
template <typename Band>
void forEachBand(UBitmap* bitmap, const URect& area, const URect& m, Band band) {
    const int32 th = bitmap->getHeight() - (m.top + m.bottom);
    if (th <= 0) return;
    for (int32 top = area.top + m.top;; top += th) {
        const int32 bottom = std::min(top + th, area.bottom - m.bottom);
        if (bottom <= top) return;
        band(top, bottom - top);
    }
}

}  // namespace

void tileBitmapRow(UDrawDevice* device, UBitmap* bitmap, const URect& row, const URect& clip) {
    if (!device || !bitmap) return;
    const int32 w = bitmap->getWidth();
    if (w <= 0) return;
    int32 x = row.left;
    for (; x <= row.right - w; x += w)
        if (x <= clip.right && x + w >= clip.left) device->drawBitmapAt(*bitmap, UPoint(x, row.top), kModeCopy);
    if (x < row.right && x <= clip.right) {
        const URect destination(x, row.top, row.right, row.bottom);
        device->drawBitmap(*bitmap, URect(destination.getWidth(), destination.getHeight()), destination, kModeCopy);
    }
}

void tileBitmapColumn(UDrawDevice* device, UBitmap* bitmap, const URect& column, const URect& clip) {
    if (!device || !bitmap) return;
    const int32 h = bitmap->getHeight();
    if (h <= 0) return;
    int32 y = column.top;
    for (; y <= column.bottom - h; y += h)
        if (y <= clip.bottom && y + h >= clip.top) device->drawBitmapAt(*bitmap, UPoint(column.left, y), kModeCopy);
    if (y < column.bottom && y <= clip.bottom) {
        const URect destination(column.left, y, column.right, column.bottom);
        device->drawBitmap(*bitmap, URect(destination.getWidth(), destination.getHeight()), destination, kModeCopy);
    }
}

void tileBitmap(UDrawDevice* device, UBitmap* bitmap, const URect& area, const URect& clip) {
    if (!device || !bitmap || bitmap->getWidth() <= 0) return;
    const int32 h = bitmap->getHeight();
    if (h <= 0) return;
    int32 y = area.top;
    for (; y <= area.bottom - h; y += h)
        if (y <= clip.bottom && y + h >= clip.top) tileBitmapRow(device, bitmap, URect(area.left, y, area.right, y + h), clip);
    if (y < area.bottom && y <= clip.bottom) tileBitmapRow(device, bitmap, URect(area.left, y, area.right, area.bottom), clip);
}

void drawBitmapFitted(UDrawDevice* device, UBitmap* bitmap, const URect& area, bool alwaysScale) {
    if (!device || !bitmap) return;
    URect bounds = bitmap->getBounds();
    const int32 w = bounds.right;
    const int32 h = bounds.bottom;
    if (!alwaysScale && w <= area.getWidth() && h <= area.getHeight()) {
        bounds.centerIn(area);
        device->drawBitmapAt(*bitmap, UPoint(bounds.left, bounds.top), kModeTransparent);
        return;
    }
    if (w <= 0 || h <= 0) return;
    URect destination(area);
    const int32 scaledHeight = int32(int64(h) * area.getWidth() / w);
    if (scaledHeight > area.getHeight()) {
        const int32 scaledWidth = int32(int64(w) * area.getHeight() / h);
        destination.right = area.left + scaledWidth;
        destination.offset(UPoint((area.getWidth() - scaledWidth) / 2, 0));
    } else {
        destination.bottom = area.top + scaledHeight;
        destination.offset(UPoint(0, (area.getHeight() - scaledHeight) / 2));
    }
    device->drawBitmap(*bitmap, bounds, destination, kModeCopy);
}

void drawTiledMargins(UDrawDevice* device, const URect& area, UBitmap* bitmap, const URect& m) {
    if (!device || !bitmap) return;
    marginCaps(device, bitmap, area, m);
    forEachBand(bitmap, area, m, [&](int32 top, int32 height) {
        marginRow(device, bitmap, area, m, m.top, height, top, true);
    });
}

void drawTiledBorder(UDrawDevice* device, const URect& area, UBitmap* bitmap, const URect& m) {
    if (!device || !bitmap) return;
    marginCaps(device, bitmap, area, m);
    const int32 w = bitmap->getWidth();
    forEachBand(bitmap, area, m, [&](int32 top, int32 height) {
        const int32 sourceBottom = m.top + height;
        device->drawBitmap(*bitmap, URect(0, m.top, m.left, sourceBottom),
                           URect(area.left, top, area.left + m.left, top + height), kModeTransparent);
        device->drawBitmap(*bitmap, URect(w - m.right, m.top, w, sourceBottom),
                           URect(area.right - m.right, top, area.right, top + height), kModeTransparent);
    });
}

void drawTiledStrip(UDrawDevice* device, const URect& area, UBitmap* bitmap, const URect& m) {
    if (!device || !bitmap) return;
    marginRow(device, bitmap, area, m, 0, bitmap->getHeight(), area.top, true);
}
