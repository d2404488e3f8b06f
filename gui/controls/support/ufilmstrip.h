// UFilmStrip presents one frame of a strip of equal frames (a row or column
// in one bitmap) as a bitmap of its own: every pixel operation goes to the
// source bitmap with its rectangles moved onto the current frame. Bitmap
// sliders and knobs show the frame of their position, animations step
// through the frames. Frames outside the strip are neither drawn nor
// written. Main thread only.
#pragma once

#include "drawing/ubitmap.h"

class UDrawDevice;

class UFilmStrip : public UBitmap {
    CM_DECLARE_CLASS_NO_RECORD(UFilmStrip, UBitmap)

public:
    // A count below 1 counts as 1; a null source gives a strip that shows nothing.
    UFilmStrip(UBitmap* source = nullptr, int32 frameCount = 1, int32 horizontal = 0, int32 interval = 100,
               int32 initialFrame = 0);
    // The same source, with a reference of its own.
    UFilmStrip(const UFilmStrip& other);
    ~UFilmStrip() override;

    // ---- the bitmap of the current frame
    uint32* getPixels() override;
    URect getBounds() override { return URect(0, 0, frameWidth(), frameHeight()); }
    int32 getWidth() override { return frameWidth(); }
    int32 getHeight() override { return frameHeight(); }
    int32 getDepth() override;
    // The key colour applies to the whole strip.
    void setTransparentColor(const UColor& color) override;
    void clearTransparentColor() override;
    bool isTransparent() override;
    const UColor* getTransparentColor() const override;
    bool allocatePixels() override { return true; }
    // destRect in frame coordinates: writes into the current frame.
    bool drawBitmap(UBitmap* from, const URect& sourceRect, const URect& destRect, int16 mode) override;
    bool drawBitmapAlt(UBitmap* from, const URect& sourceRect, const URect& destRect, int16 mode) override;
    UBitmap* copySection(const URect& rect) override;
    // source in frame coordinates: shows that part of the current frame.
    bool drawOn(UPhysicalDrawDevice* device, const URect& source, const URect& dest, int16 mode) override;
    bool markChanged(const UPoint&) override { return false; }

    // ---- frames
    void setFrame(int32 frame);
    int32 getFrame() const { return currentFrame; }
    int32 getFrameCount() const { return frameCount; }
    bool isHorizontal() const { return horizontal != 0; }
    int32 getInterval() const { return interval; }
    UBitmap* getSource() const { return source; }
    // Frame n's rectangle in the source.
    URect& getFrameRect(URect& out, int32 frame);
    // The first trunc(count × fraction) frames.
    URect& getFractionRect(URect& out, float fraction);
    // Draws frame n of the source with its top-left corner at the point.
    void drawFrame(UDrawDevice* port, const UPoint& topLeft, int32 frame, int16 mode);
    // The frame of a position 0..1: trunc(p × (count − 1) + 0.5); below 0
    // and NaN count as 0.
    void drawFrameAtPosition(UDrawDevice* port, const UPoint& topLeft, float position, int16 mode);
    static int32 frameForPosition(float position, int32 frameCount);
    void drawFraction(UDrawDevice* port, const UPoint& topLeft, float fraction);

private:
    int32 frameWidth();
    int32 frameHeight();
    bool showsFrame() const { return source && currentFrame >= 0 && currentFrame < frameCount; }
    // The rectangle moved onto the current frame.
    URect onFrame(const URect& rect) const { return URect(rect).offset(offsetX, offsetY); }

    UBitmap* source;
    int32 frameCount;
    int32 horizontal;
    int32 currentFrame = 0;
    int32 interval;
    int32 offsetX = 0;
    int32 offsetY = 0;
};
