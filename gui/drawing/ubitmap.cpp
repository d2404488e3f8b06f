// UBitmap: pixels on demand, the cached image, drawing onto devices and
// into other bitmaps, greyed drawing and sections.
#include "drawing/ubitmap.h"

#include "drawing/ucolorspace.h"
#include "drawing/udibitmap.h"
#include "drawing/uoffscreen.h"
#include "drawing/uscheme.h"
#include "platform/draw/canvas.h"

#include <algorithm>
#include <cstring>

namespace {

// Every bitmap with a size, for resetAllImages.
std::vector<UBitmap*>& registry() {
    static std::vector<UBitmap*> bitmaps;
    return bitmaps;
}

plat::draw::RectF rectF(const URect& r) { return {double(r.left), double(r.top), double(r.getWidth()), double(r.getHeight())}; }

}  // namespace

UBitmap::UBitmap(const UPoint& size) : size(size) { registerBitmap(); }

UBitmap::UBitmap(const UBitmap& original) : CmObject(original) {
    auto& source = const_cast<UBitmap&>(original);
    size = UPoint(source.getWidth(), source.getHeight());
    registerBitmap();
    allocatePixels();
    const URect bounds = getBounds();
    {
        UOffscreen offscreen(this);
        offscreen.drawBitmap(source, bounds, bounds, kModeCopy);
    }
    announceChange();
    if (const UColor* key = source.getTransparentColor()) setTransparentColor(*key);
}

UBitmap::~UBitmap() {
    // Quietly: dependants must not be called back by an object going away.
    image = plat::draw::Image();
    pixels.clear();
    std::erase(registry(), this);
}

void UBitmap::registerBitmap() { registry().push_back(this); }

int32 UBitmap::countRegistered() { return int32(registry().size()); }

bool UBitmap::isAcceptedSize(int64 width, int64 height, int64 bytesPerRow) {
    return width >= 0 && height >= 0 && width <= plat::draw::Image::kMaxSide &&
           height <= plat::draw::Image::kMaxSide && bytesPerRow >= 0 && height * bytesPerRow <= kMaxPixelBytes;
}

// ---- pixels -----------------------------------------------------------------------------

bool UBitmap::allocatePixels() {
    if (!isAcceptedSize(size.x, size.y, int64(size.x) * 4)) return false;
    pixels.assign(size_t(size.x) * size_t(size.y), 0u);
    hasPixels = true;
    return true;
}

uint32* UBitmap::getPixels() {
    if (!hasPixels) allocatePixels();
    return hasPixels ? pixels.data() : nullptr;
}

URect UBitmap::getBounds() { return getPixels() ? URect(0, 0, size.x, size.y) : URect(0, 0, 0, 0); }
int32 UBitmap::getWidth() { return getPixels() ? size.x : 0; }
int32 UBitmap::getHeight() { return getPixels() ? size.y : 0; }

int32 UBitmap::getDepth() {
    getPixels();
    return 32;
}

plat::draw::Image UBitmap::wrapPixels() {
    uint32* words = getPixels();
    if (!words || size.x <= 0 || size.y <= 0) return plat::draw::Image();
    return plat::draw::Image::wrap(words, size.x, size.y, size.x * 4);
}

void UBitmap::releasePixelMemory() {
    pixels.clear();
    pixels.shrink_to_fit();
    hasPixels = false;
}

void UBitmap::purge() {
    image = plat::draw::Image();
    releasePixelMemory();
    std::erase(registry(), this);
    transparentColor.reset();
    announceChange();
}

bool UBitmap::freePixels() {
    if (holdsPixels()) purge();
    return holdsPixels();
}

void UBitmap::resetAllImages() {
    UColorSpace::replace();
    for (UBitmap* bitmap : registry()) {
        bitmap->image = plat::draw::Image();
        bitmap->releasePixelMemory();
    }
}

// ---- changes ----------------------------------------------------------------------------

void UBitmap::announceChange() {
    imageDirty = true;
    changed(1);
}

void UBitmap::setTransparentColor(const UColor& color) {
    if (!transparentColor) transparentColor = std::make_unique<UColor>();
    *transparentColor = color;
    announceChange();
}

bool UBitmap::invalidateImage() {
    announceChange();
    return true;
}

void UBitmap::clearTransparentColor() {
    transparentColor.reset();
    announceChange();
}

bool UBitmap::markChanged(const UPoint&) {
    announceChange();
    return true;
}

bool UBitmap::drawBitmapAlt(UBitmap*, const URect&, const URect&, int16) {
    announceChange();
    return true;
}

bool UBitmap::drawBitmap(UBitmap* source, const URect& sourceRect, const URect& destRect, int16 mode) {
    if (source) {
        UOffscreen offscreen(this);
        offscreen.drawBitmap(*source, sourceRect, destRect, mode);
    }
    announceChange();
    return true;
}

void UBitmap::fill(const UColor& color) {
    {
        UOffscreen offscreen(this);
        offscreen.setBrush(UBrush(color));
        offscreen.fillRect(getBounds());
    }
    announceChange();
}

UBitmap* UBitmap::copySection(const URect& rect) {
    if (rect.isEmpty() || !getPixels()) return nullptr;
    auto* section = new UBitmap(UPoint(rect.getWidth(), rect.getHeight()));
    if (!section->allocatePixels()) {
        section->release();
        return nullptr;
    }
    section->drawBitmap(this, rect, URect(0, 0, rect.getWidth(), rect.getHeight()), 0);
    if (transparentColor) section->setTransparentColor(*transparentColor);
    return section;
}

// ---- the platform image -----------------------------------------------------------------

plat::draw::Image UBitmap::imageOf(const uint32* words, int32 width, int32 height, int32 wordsPerRow) const {
    plat::draw::Image made(width, height);
    if (!made.valid() || !words) return plat::draw::Image();
    uint32* out = made.pixels();
    const int32 outPerRow = made.rowBytes() / 4;
    const bool keyed = transparentColor != nullptr;
    const uint32 key = keyed ? keyOf(*transparentColor) : 0;
    for (int32 y = 0; y < height; ++y) {
        const uint32* row = words + size_t(y) * size_t(wordsPerRow);
        uint32* target = out + size_t(y) * size_t(outPerRow);
        for (int32 x = 0; x < width; ++x) target[x] = keyed && (row[x] & 0xFFFFFFu) == key ? 0u : row[x];
    }
    made.markDirty();
    return made;
}

plat::draw::Image UBitmap::createImage() {
    if (image.valid() && !imageDirty) return image;
    image = hasPixels ? imageOf(pixels.data(), size.x, size.y, size.x) : plat::draw::Image();
    imageDirty = false;
    return image;
}

// ---- drawing onto devices ---------------------------------------------------------------

bool UBitmap::drawImage(UBitmap* bitmap, UPhysicalDrawDevice* device, const URect& source, const URect& dest,
                       uint8 alpha, int16 mode) {
    if (!bitmap || alpha == 0 || !device || !device->getContext()) return true;
    const bool temporaryKey = mode == kModeTransparent && !bitmap->transparentColor;
    if (temporaryKey) {
        bitmap->transparentColor = std::make_unique<UColor>(int32(1));
        bitmap->imageDirty = true;
    }
    const plat::draw::Image drawn = bitmap->createImage();
    if (drawn.valid()) device->getContext()->drawImage(drawn, rectF(source), rectF(dest), alpha / 255.0, false);
    if (temporaryKey) {
        bitmap->transparentColor.reset();
        bitmap->imageDirty = true;
    }
    return true;
}

bool UBitmap::drawOrFrame(UBitmap* bitmap, UPhysicalDrawDevice* device, const URect& source, const URect& dest,
                          int16 mode) {
    if (!bitmap->getPixels()) {
        device->setPen(0);
        device->frameRect(dest);
        return true;
    }
    return drawImage(bitmap, device, source, dest, 255, mode);
}

bool UBitmap::drawOn(UPhysicalDrawDevice* device, const URect& source, const URect& dest, int16 mode) {
    if (mode == kModeDisabled || mode == kModeDisabledLookKey)
        return drawDisabled(this, device, source, dest, mode == kModeDisabledLookKey);
    return drawOrFrame(this, device, source, dest, mode);
}

bool UBitmap::drawDisabled(UBitmap* bitmap, UPhysicalDrawDevice* device, const URect& source, const URect& dest,
                           bool useLookKey) {
    const int32 width = source.getWidth(), height = source.getHeight();
    auto* work = new UDIBitmap(UPoint(width, height), 32);
    if (!work->getRawPixels()) {
        work->release();
        return false;
    }
    work->drawBitmap(bitmap, source, URect(0, 0, width, height), kModeCopy);
    const UColor* key = bitmap->getTransparentColor();
    if (!key && useLookKey && UScheme::defaultScheme) key = &UScheme::defaultScheme->getTransparentColor();
    const uint32 keyRGB = key ? keyOf(*key) : 0;
    const bool deep = bitmap->getDepth() == 32;
    for (int32 y = 0; y < height; ++y) {
        uint32* row = work->getRow(y);
        for (int32 x = 0; x < width; ++x) {
            const uint32 p = row[x];
            const uint32 a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (key && (p & 0xFFFFFFu) == keyRGB) {
                row[x] = 0;  // alpha 0, and so (premultiplied) no colour
                continue;
            }
            const uint32 grey = (r + g + b) / (deep && !key ? 11 : 33);
            const uint32 alpha = deep ? a / 3 : 80;
            row[x] = alpha << 24 | grey << 16 | grey << 8 | grey;
        }
    }
    work->invalidateImage();
    const bool drawn = drawImage(work, device, URect(0, 0, width, height), dest, 255, 6);
    work->release();
    return drawn;
}
