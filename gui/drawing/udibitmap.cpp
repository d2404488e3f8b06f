// UDIBitmap: padded rows and the pixel operations on words.
#include "drawing/udibitmap.h"

#include "drawing/uoffscreen.h"
#include "platform/draw/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint32 alphaOf(uint32 p) { return p >> 24; }
constexpr uint32 channel(uint32 p, int32 shift) { return (p >> shift) & 0xFF; }
constexpr uint32 word(uint32 a, uint32 r, uint32 g, uint32 b) { return a << 24 | r << 16 | g << 8 | b; }

// A pixel of another depth as a 32-bit word: R, G, B bytes opaque, an index as grey.
uint32 widened(const uint8* at, int32 depth) {
    if (depth == 24) return word(255, at[0], at[1], at[2]);
    return word(255, at[0], at[0], at[0]);
}

}  // namespace

UDIBitmap::UDIBitmap() : UBitmap(UPoint(1, 1)) {}

UDIBitmap::UDIBitmap(const UPoint& size, int32 requestedDepth)
    : UBitmap(size), opacity(255), opaque(requestedDepth < 32) {
    allocatePixels();
}

UDIBitmap::UDIBitmap(const UDIBitmap& original) : UBitmap(UPoint(original.size)) {
    auto& other = const_cast<UDIBitmap&>(original);
    allocatePixels();
    drawBitmap(&other, other.getBounds(), getBounds(), kModeCopy);
    opacity = other.opacity;
}

int32 UDIBitmap::rowBytesFor(int32 width, int32 bitsPerPixel) {
    if (width < 0) return -1;
    int64 bytes = 0;
    if (bitsPerPixel == 1)
        bytes = (int64(width) + 7) / 8;
    else if (bitsPerPixel == 4)
        bytes = (int64(width) + 1) / 2;
    else
        bytes = int64(bitsPerPixel / 8) * width;
    bytes = (bytes + 63) / 64 * 64;
    return bytes <= INT32_MAX ? int32(bytes) : -1;
}

bool UDIBitmap::allocatePixels() {
    const int32 rowBytes = getRowBytes();
    hasBuffer = rowBytes >= 0 && isAcceptedSize(size.x, size.y, rowBytes);
    buffer.assign(hasBuffer ? size_t(rowBytes) * size_t(size.y) / 4 : 0, 0u);
    return hasBuffer;
}

void UDIBitmap::releasePixelMemory() {
    buffer.clear();
    buffer.shrink_to_fit();
    hasBuffer = false;
}

uint32* UDIBitmap::getPixels() {
    if (!hasBuffer) allocatePixels();
    return hasBuffer ? buffer.data() : nullptr;
}

uint32* UDIBitmap::getRow(int32 y) {
    if (!hasBuffer || y < 0 || y >= size.y) return nullptr;
    return buffer.data() + size_t(y) * size_t(getRowBytes() / 4);
}

void UDIBitmap::setDepth(int32 newDepth) {
    image = plat::draw::Image();
    depth = newDepth;
    allocatePixels();
    announceChange();
}

template <typename Change>
void UDIBitmap::forEachPixel(Change change) {
    if (depth != 32 || !hasBuffer) return;
    for (int32 y = 0; y < size.y; ++y) {
        uint32* row = getRow(y);
        for (int32 x = 0; x < size.x; ++x) row[x] = change(row[x]);
    }
}

// ---- images -----------------------------------------------------------------------------

plat::draw::Image UDIBitmap::createImage() {
    if (image.valid() && !imageDirty) return image;
    image = plat::draw::Image();
    imageDirty = false;
    if (!hasBuffer) return image;
    if (depth == 32) {
        image = imageOf(buffer.data(), size.x, size.y, getRowBytes() / 4);
        return image;
    }
    // Other depths become opaque words first.
    std::vector<uint32> words(size_t(size.x) * size_t(size.y));
    const uint8* bytes = getRawPixels();
    const int32 step = depth / 8;
    for (int32 y = 0; step > 0 && y < size.y; ++y)
        for (int32 x = 0; x < size.x; ++x)
            words[size_t(y) * size_t(size.x) + size_t(x)] =
                widened(bytes + size_t(y) * size_t(getRowBytes()) + size_t(x * step), depth);
    image = imageOf(words.data(), size.x, size.y, size.x);
    return image;
}

plat::draw::Image UDIBitmap::wrapPixels() {
    if (depth != 32 || !hasBuffer || size.x <= 0 || size.y <= 0) return plat::draw::Image();
    return plat::draw::Image::wrap(buffer.data(), size.x, size.y, getRowBytes());
}

bool UDIBitmap::setImage(const plat::draw::Image& from) {
    image = plat::draw::Image();
    size = UPoint(from.width(), from.height());
    depth = 32;
    if (!allocatePixels()) return false;
    {
        plat::draw::Canvas canvas(wrapPixels());
        if (!canvas.valid()) return false;
        const plat::draw::RectF whole{0, 0, double(size.x), double(size.y)};
        canvas.drawImage(from, whole, whole, 1.0, false);
    }
    announceChange();
    return true;
}

// ---- pixel operations -------------------------------------------------------------------

void UDIBitmap::fill(const UColor& color) {
    const uint32 r = color.getRed() >> 8, g = color.getGreen() >> 8, b = color.getBlue() >> 8;
    if (depth == 32) {
        forEachPixel([&](uint32) { return word(255, r, g, b); });
    } else if (depth == 24 && hasBuffer) {
        for (int32 y = 0; y < size.y; ++y) {
            uint8* row = getRawPixels() + size_t(y) * size_t(getRowBytes());
            for (int32 x = 0; x < size.x; ++x) row[3 * x] = uint8(r), row[3 * x + 1] = uint8(g), row[3 * x + 2] = uint8(b);
        }
    } else {
        UBitmap::fill(color);
        return;
    }
    announceChange();
}

void UDIBitmap::setAlpha(uint8 alpha) {
    forEachPixel([alpha](uint32 p) { return (p & 0xFFFFFFu) | uint32(alpha) << 24; });
    announceChange();
}

void UDIBitmap::premultiply() {
    forEachPixel([](uint32 p) {
        const uint32 a = alphaOf(p);
        if (a == 0) return 0u;
        if (a == 255) return p;
        return word(a, channel(p, 16) * a >> 8, channel(p, 8) * a >> 8, channel(p, 0) * a >> 8);
    });
    announceChange();
}

void UDIBitmap::unpremultiply() {
    forEachPixel([](uint32 p) {
        const uint32 a = alphaOf(p);
        if (a == 0) return p;
        const auto undo = [a](uint32 c) { return std::min(255u, (c * 255 + a / 2) / a); };
        return word(a, undo(channel(p, 16)), undo(channel(p, 8)), undo(channel(p, 0)));
    });
    announceChange();
}

void UDIBitmap::setTransparentColor(const UColor& key) {
    UBitmap::setTransparentColor(key);
    if (depth != 32 || opacity < 0 || opacity > 255) return;
    const uint32 rgb = keyOf(key);
    forEachPixel([rgb](uint32 p) { return (p & 0xFFFFFFu) | ((p & 0xFFFFFFu) == rgb ? 0u : 0xFF000000u); });
    premultiply();
}

void UDIBitmap::clearTransparentColor() {
    UBitmap::clearTransparentColor();
    forEachPixel([](uint32 p) { return p | 0xFF000000u; });
}

// ---- copies -----------------------------------------------------------------------------

bool UDIBitmap::drawBitmap(UBitmap* source, const URect& sourceRect, const URect& destRect, int16 mode) {
    auto* dib = dynamic_cast<UDIBitmap*>(source);
    // Row copies only between bitmaps of one layout, within both.
    if (dib && sourceRect == destRect && sourceRect.left == 0 && dib->hasBuffer && hasBuffer &&
        dib->size.x == size.x && dib->depth == depth) {
        const int32 top = std::max(0, sourceRect.top);
        const int32 bottom = std::min({sourceRect.bottom, size.y, dib->size.y});
        const size_t rowBytes = size_t(getRowBytes());
        for (int32 y = top; y < bottom; ++y)
            std::memcpy(getRawPixels() + y * rowBytes, dib->getRawPixels() + y * rowBytes, rowBytes);
        imageDirty = true;
        return true;
    }
    return UBitmap::drawBitmap(source, sourceRect, destRect, mode);
}

UBitmap* UDIBitmap::copySection(const URect& rect) {
    if (depth < 8) return UBitmap::copySection(rect);
    URect part(rect);
    part.intersect(URect(0, 0, size.x, size.y));
    if (!hasBuffer || part.isEmpty()) return nullptr;
    auto* section = new UDIBitmap(UPoint(part.getWidth(), part.getHeight()), depth);
    if (!section->hasBuffer) {
        section->release();
        return nullptr;
    }
    const int32 step = depth / 8;
    for (int32 y = 0; y < part.getHeight(); ++y) {
        const uint8* from = getRawPixels() + size_t(part.top + y) * size_t(getRowBytes()) + size_t(part.left * step);
        uint32* to = section->getRow(y);
        for (int32 x = 0; x < part.getWidth(); ++x)
            to[x] = depth == 32 ? reinterpret_cast<const uint32*>(from)[x] : widened(from + x * step, depth);
    }
    section->opacity = opacity;
    if (transparentColor) section->setTransparentColor(*transparentColor);
    return section;
}

bool UDIBitmap::drawOn(UPhysicalDrawDevice* device, const URect& source, const URect& dest, int16 mode) {
    if (mode == kModeDisabled || mode == kModeDisabledLookKey)
        return drawDisabled(this, device, source, dest, mode == kModeDisabledLookKey);
    if (opacity >= 0 && opacity <= 255) return drawImage(this, device, source, dest, uint8(opacity), 6);
    return drawOrFrame(this, device, source, dest, mode);
}

// ---- rotations --------------------------------------------------------------------------

template <typename Move>
bool UDIBitmap::rotateWords(UDIBitmap& source, int32 width, int32 height, Move move) {
    if (depth != 32 || source.depth != 32 || !hasBuffer || !source.hasBuffer || size.x < width || size.y < height)
        return false;
    for (int32 y = 0; y < source.size.y; ++y) {
        const uint32* row = source.getRow(y);
        for (int32 x = 0; x < source.size.x; ++x) {
            const UPoint to = move(x, y);
            getRow(to.y)[to.x] = row[x];
        }
    }
    announceChange();
    return true;
}

bool UDIBitmap::rotate90From(UDIBitmap& source) {
    const int32 h = source.size.y;
    return rotateWords(source, h, source.size.x, [h](int32 x, int32 y) { return UPoint(h - 1 - y, x); });
}

bool UDIBitmap::rotate270From(UDIBitmap& source) {
    const int32 w = source.size.x;
    return rotateWords(source, source.size.y, w, [w](int32 x, int32 y) { return UPoint(y, w - 1 - x); });
}

bool UDIBitmap::rotate180From(UDIBitmap& source) {
    const int32 w = source.size.x, h = source.size.y;
    return rotateWords(source, w, h, [w, h](int32 x, int32 y) { return UPoint(w - 1 - x, h - 1 - y); });
}

bool UDIBitmap::rotateFrom(UDIBitmap& source, float angle) {
    if (depth != 32 || source.depth != 32 || !hasBuffer || !source.hasBuffer) return false;
    const int32 dcx = size.x / 2, dcy = size.y / 2, scx = source.size.x / 2, scy = source.size.y / 2;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int32 y = 0; y < size.y; ++y) {
        uint32* row = getRow(y);
        for (int32 x = 0; x < size.x; ++x) {
            const float dx = float(x - dcx), dy = float(y - dcy);
            const int32 sx = int32(std::trunc(double(c * dx + s * dy + float(scx)) + 0.5));
            const int32 sy = int32(std::trunc(double(c * dy - s * dx + float(scy)) + 0.5));
            if (sx >= 0 && sx < source.size.x && sy >= 0 && sy < source.size.y) row[x] = source.getRow(sy)[sx];
        }
    }
    announceChange();
    return true;
}
