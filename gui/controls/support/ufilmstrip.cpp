// Film strips: one frame of a strip of frames as a bitmap of its own.
#include "controls/support/ufilmstrip.h"

#include "drawing/udrawdevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Frame numbers are not limited: products stay in int32.
int32 clampedProduct(int32 a, int32 b) { return int32(std::clamp<int64>(int64(a) * b, INT32_MIN, INT32_MAX)); }

}  // namespace

UFilmStrip::UFilmStrip(UBitmap* source, int32 frameCount, int32 horizontal, int32 interval, int32 initialFrame)
    : source(source), frameCount(frameCount < 1 ? 1 : frameCount), horizontal(horizontal), interval(interval) {
    if (source) source->incRef();
    setFrame(initialFrame);
}

UFilmStrip::UFilmStrip(const UFilmStrip& other)
    : UBitmap(other),
      source(other.source),
      frameCount(other.frameCount),
      horizontal(other.horizontal),
      currentFrame(other.currentFrame),
      interval(other.interval),
      offsetX(other.offsetX),
      offsetY(other.offsetY) {
    if (source) source->incRef();
}

UFilmStrip::~UFilmStrip() {
    if (source) source->decRef();
}

int32 UFilmStrip::frameWidth() {
    if (!source) return 0;
    return horizontal ? source->getWidth() / frameCount : source->getWidth();
}

int32 UFilmStrip::frameHeight() {
    if (!source) return 0;
    return horizontal ? source->getHeight() : source->getHeight() / frameCount;
}

// ---- frames -------------------------------------------------------------------------------

void UFilmStrip::setFrame(int32 frame) {
    currentFrame = frame;
    const int32 clipped = clampedProduct(frame, horizontal ? frameWidth() : frameHeight());
    offsetX = horizontal ? clipped : 0;
    offsetY = horizontal ? 0 : clipped;
}

URect& UFilmStrip::getFrameRect(URect& out, int32 frame) {
    const int32 w = frameWidth(), h = frameHeight();
    const int32 start = clampedProduct(frame, horizontal ? w : h);
    const int32 end = clampedProduct(frame + (frame < INT32_MAX ? 1 : 0), horizontal ? w : h);
    if (horizontal)
        out = URect(start, 0, end, source ? source->getHeight() : 0);
    else
        out = URect(0, start, source ? source->getWidth() : 0, end);
    return out;
}

URect& UFilmStrip::getFractionRect(URect& out, float fraction) {
    const float frames = float(frameCount) * fraction;
    const int32 k = std::isfinite(frames) ? int32(std::clamp(frames, 0.0f, float(frameCount))) : 0;
    if (horizontal)
        out = URect(0, 0, frameWidth() * k, source ? source->getHeight() : 0);
    else
        out = URect(0, 0, source ? source->getWidth() : 0, frameHeight() * k);
    return out;
}

int32 UFilmStrip::frameForPosition(float position, int32 frameCount) {
    // NaN fails every comparison and ends at 0.
    const float p = position > 0.0f ? std::min(position, 1.0f) : 0.0f;
    return int32(p * float(std::max(frameCount, 1) - 1) + 0.5f);
}

void UFilmStrip::drawFrame(UDrawDevice* port, const UPoint& topLeft, int32 frame, int16 mode) {
    if (!port || !source || frame < 0 || frame >= frameCount) return;
    URect from;
    getFrameRect(from, frame);
    port->drawBitmap(*source, from, URect(topLeft, from.getWidth(), from.getHeight()), mode);
}

void UFilmStrip::drawFrameAtPosition(UDrawDevice* port, const UPoint& topLeft, float position, int16 mode) {
    drawFrame(port, topLeft, frameForPosition(position, frameCount), mode);
}

void UFilmStrip::drawFraction(UDrawDevice* port, const UPoint& topLeft, float fraction) {
    if (!port || !source) return;
    URect from;
    getFractionRect(from, fraction);
    port->drawBitmap(*source, from, URect(topLeft, from.getWidth(), from.getHeight()), kModeCopy);
}

// ---- the bitmap of the current frame -------------------------------------------------------

uint32* UFilmStrip::getPixels() { return source ? source->getPixels() : nullptr; }
int32 UFilmStrip::getDepth() { return source ? source->getDepth() : 32; }

void UFilmStrip::setTransparentColor(const UColor& color) {
    if (source) source->setTransparentColor(color);
}

void UFilmStrip::clearTransparentColor() {
    if (source) source->clearTransparentColor();
}

bool UFilmStrip::isTransparent() { return source && source->isTransparent(); }

const UColor* UFilmStrip::getTransparentColor() const { return source ? source->getTransparentColor() : nullptr; }

bool UFilmStrip::drawBitmap(UBitmap* from, const URect& sourceRect, const URect& destRect, int16 mode) {
    return showsFrame() && source->drawBitmap(from, sourceRect, onFrame(destRect), mode);
}

bool UFilmStrip::drawBitmapAlt(UBitmap* from, const URect& sourceRect, const URect& destRect, int16 mode) {
    return showsFrame() && source->drawBitmapAlt(from, sourceRect, onFrame(destRect), mode);
}

UBitmap* UFilmStrip::copySection(const URect& rect) { return showsFrame() ? source->copySection(onFrame(rect)) : nullptr; }

bool UFilmStrip::drawOn(UPhysicalDrawDevice* device, const URect& from, const URect& dest, int16 mode) {
    return showsFrame() && source->drawOn(device, onFrame(from), dest, mode);
}
