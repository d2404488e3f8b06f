// UDelegatedBitmap: everything the delegate's.
#include "drawing/udelegatedbitmap.h"

UDelegatedBitmap::UDelegatedBitmap(UBitmap* bitmap) { setDelegate(bitmap); }

UDelegatedBitmap::~UDelegatedBitmap() { setDelegate(nullptr); }

void UDelegatedBitmap::setDelegate(UBitmap* bitmap) {
    if (bitmap) bitmap->incRef();
    if (delegate) delegate->decRef();
    delegate = bitmap;
}

void UDelegatedBitmap::setTransparentColor(const UColor& color) {
    if (delegate) delegate->setTransparentColor(color);
}

void UDelegatedBitmap::clearTransparentColor() {
    if (delegate) delegate->clearTransparentColor();
}

bool UDelegatedBitmap::drawBitmap(UBitmap* source, const URect& sourceRect, const URect& destRect, int16 mode) {
    return delegate && delegate->drawBitmap(source, sourceRect, destRect, mode);
}

bool UDelegatedBitmap::drawBitmapAlt(UBitmap* source, const URect& sourceRect, const URect& destRect, int16 mode) {
    return delegate && delegate->drawBitmapAlt(source, sourceRect, destRect, mode);
}

bool UDelegatedBitmap::drawOn(UPhysicalDrawDevice* device, const URect& source, const URect& dest, int16 mode) {
    return delegate && delegate->drawOn(device, source, dest, mode);
}
