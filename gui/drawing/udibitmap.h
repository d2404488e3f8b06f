// UDIBitmap, the bitmap whose pixels the program addresses directly: rows
// padded to 64 bytes, zero-filled when made. Depth 32 (every bitmap made
// here) holds native words 0xAARRGGBB, premultiplied; image decoders may set
// 24 (bytes R, G, B) or 8 and below (their indices). It offers the pixel
// operations of image code: fill, alpha, premultiplication, keying, section
// copies and rotations. A fixed opacity (0-255) makes it always draw with
// that alpha. Main thread only.
#pragma once

#include "drawing/ubitmap.h"

class UDIBitmap : public UBitmap {
    CM_DECLARE_CLASS_NO_RECORD(UDIBitmap, UBitmap)

public:
    static constexpr int16 kNoOpacity = -1;

    // 1 × 1, no pixels, no fixed opacity.
    UDIBitmap();
    // Opacity 255, depth 32, opaque when asked for less; zero-filled pixels
    // (none when the size is refused).
    UDIBitmap(const UPoint& size, int32 depth);
    // The other's pixels and opacity; not its transparent colour.
    UDIBitmap(const UDIBitmap& other);

    // Row length of a depth and width: bits rounded up to bytes, then to a
    // multiple of 64; -1 when it does not fit an int32.
    static int32 rowBytesFor(int32 width, int32 depth);
    int32 getRowBytes() const { return rowBytesFor(size.x, depth); }
    uint8* getRawPixels() { return hasBuffer ? reinterpret_cast<uint8*>(buffer.data()) : nullptr; }
    // A row of 32-bit words; null without pixels or outside.
    uint32* getRow(int32 y);
    int32 getPaletteSize() const { return 0; }
    int16 getOpacity() const { return opacity; }
    void setOpacity(int16 value) { opacity = value; }
    bool isOpaque() const { return opaque; }

    uint32* getPixels() override;
    URect getBounds() override { return URect(0, 0, size.x, size.y); }
    int32 getWidth() override { return size.x; }
    int32 getHeight() override { return size.y; }
    int32 getDepth() override { return depth; }
    // Also keys the pixels: the key colour transparent, the rest opaque, premultiplied.
    void setTransparentColor(const UColor& key) override;
    void clearTransparentColor() override;
    bool isTransparent() override { return transparentColor != nullptr || !opaque; }
    bool allocatePixels() override;
    bool drawBitmap(UBitmap* source, const URect& sourceRect, const URect& destRect, int16 mode) override;
    void fill(const UColor& color) override;
    UBitmap* copySection(const URect& rect) override;
    bool drawOn(UPhysicalDrawDevice* device, const URect& source, const URect& dest, int16 mode) override;
    plat::draw::Image createImage() override;
    plat::draw::Image wrapPixels() override;

    // A new zero-filled buffer for the depth (image decoders).
    void setDepth(int32 newDepth);
    // Takes the image's size and draws it into new 32-bit pixels.
    bool setImage(const plat::draw::Image& from);

    void setAlpha(uint8 alpha);
    void premultiply();
    // Rounded and clamped at 255.
    void unpremultiply();

    // This bitmap is the destination and must have the turned size; false otherwise.
    bool rotate90From(UDIBitmap& source);
    bool rotate180From(UDIBitmap& source);
    bool rotate270From(UDIBitmap& source);
    // Nearest pixel, about the centres; pixels from outside the source stay.
    bool rotateFrom(UDIBitmap& source, float angle);

protected:
    void releasePixelMemory() override;
    bool holdsPixels() const override { return hasBuffer; }

private:
    template <typename Move>
    bool rotateWords(UDIBitmap& source, int32 width, int32 height, Move move);
    template <typename Change>
    void forEachPixel(Change change);

    int16 opacity = kNoOpacity;
    int32 depth = 32;
    bool opaque = false;
    std::vector<uint32> buffer;
    bool hasBuffer = false;
};
