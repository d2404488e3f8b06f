// UBitmap, the bitmap of the whole GUI: 32-bit pixels (native words
// 0xAARRGGBB, premultiplied, rows top to bottom and not padded), an optional
// transparent colour, and a platform image made from them on demand and
// cached until the pixels or the colour change. It draws onto draw devices,
// is drawn into through an offscreen device, and is copied and cut into
// sections. Every change of its pixels through its own operations is
// announced to its dependants (changed(1)). The platform image is a copy of
// the pixels: it stays valid however the bitmap changes afterwards.
// Main thread only.
#pragma once

#include "drawing/ucolor.h"
#include "drawing/upoint.h"
#include "platform/draw/image.h"
#include "values/urect.h"

#include <memory>
#include <vector>

class UPhysicalDrawDevice;

class UBitmap : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UBitmap, CmObject)

public:
    // Drawing modes the bitmap code itself interprets.
    static constexpr int16 kModeTransparent = 3;
    static constexpr int16 kModeCopy = 4;
    static constexpr int16 kModeDisabled = 5;
    static constexpr int16 kModeDisabledLookKey = 8;
    // Larger bitmaps are refused: their pixels stay absent.
    static constexpr int64 kMaxPixelBytes = int64(1) << 30;

    UBitmap() : UBitmap(UPoint(0, 0)) {}
    // No pixels until the first getPixels.
    explicit UBitmap(const UPoint& size);
    // The source's pixels drawn into a new buffer; its transparent colour.
    UBitmap(const UBitmap& source);
    ~UBitmap() override;

    virtual bool isValid() { return true; }
    // The pixels, allocated (zeroed) on first use; null when refused.
    virtual uint32* getPixels();
    virtual URect getBounds();
    virtual int32 getWidth();
    virtual int32 getHeight();
    virtual int32 getDepth();
    virtual void setTransparentColor(const UColor& color);
    virtual bool invalidateImage();
    virtual void clearTransparentColor();
    virtual bool isTransparent() { return transparentColor != nullptr; }
    virtual const UColor* getTransparentColor() const { return transparentColor.get(); }
    virtual bool allocatePixels();
    // Draws the source's part into this bitmap through an offscreen device.
    virtual bool drawBitmap(UBitmap* source, const URect& sourceRect, const URect& destRect, int16 mode);
    virtual bool drawBitmapAlt(UBitmap* source, const URect& sourceRect, const URect& destRect, int16 mode);
    virtual void fill(const UColor& color);
    // A new bitmap (owned by the caller) of that part; null for an empty part.
    virtual UBitmap* copySection(const URect& rect);
    virtual bool drawOn(UPhysicalDrawDevice* device, const URect& source, const URect& dest, int16 mode);
    virtual bool markChanged(const UPoint& where);
    // The cached platform image (a shared copy); empty without pixels.
    virtual plat::draw::Image createImage();

    // Frees the image, the pixels and the transparent colour; leaves the registry.
    void purge();
    bool freePixels();
    bool isImageDirty() const { return imageDirty; }
    // [main-thread] Every registered bitmap rebuilds its pixels and image on next use.
    static void resetAllImages();
    static int32 countRegistered();

    // The drawing core: the part of the bitmap into the destination at the
    // given opacity (0-255), nearest-pixel scaled.
    static bool drawImage(UBitmap* bitmap, UPhysicalDrawDevice* device, const URect& source, const URect& dest,
                          uint8 alpha, int16 mode);
    // Outlines the destination in black when the bitmap has no pixels.
    static bool drawOrFrame(UBitmap* bitmap, UPhysicalDrawDevice* device, const URect& source, const URect& dest,
                            int16 mode);
    // Greyed: through a work copy whose pixels are dimmed (and keyed).
    static bool drawDisabled(UBitmap* bitmap, UPhysicalDrawDevice* device, const URect& source, const URect& dest,
                             bool useLookKey);

    // Whether a buffer of height rows of bytesPerRow bytes may be made.
    static bool isAcceptedSize(int64 width, int64 height, int64 bytesPerRow);
    // The pixel memory as an image to draw into (empty when the pixels
    // cannot be drawn into); valid while the pixels stay.
    virtual plat::draw::Image wrapPixels();

protected:
    // The 8-bit 0xRRGGBB a key colour matches pixels by.
    static uint32 keyOf(const UColor& color) {
        return uint32(color.getRed() >> 8) << 16 | uint32(color.getGreen() >> 8) << 8 | uint32(color.getBlue() >> 8);
    }
    // Frees the pixel memory (the next getPixels makes it again).
    virtual void releasePixelMemory();
    virtual bool holdsPixels() const { return hasPixels; }
    // Sets the flag and tells the dependants.
    void announceChange();
    // The image of these words: a copy with the transparent colour keyed out.
    plat::draw::Image imageOf(const uint32* words, int32 width, int32 height, int32 wordsPerRow) const;

    UPoint size;
    std::unique_ptr<UColor> transparentColor;
    plat::draw::Image image;
    bool imageDirty = true;

private:
    void registerBitmap();
    std::vector<uint32> pixels;
    bool hasPixels = false;
};
