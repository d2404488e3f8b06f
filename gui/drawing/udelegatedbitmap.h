// UDelegatedBitmap, a bitmap without pixels of its own that presents another
// one, its delegate: sizes, pixels, the transparent colour, drawing and
// sections are the delegate's. It allocates and marks nothing itself. The
// delegate is held by one reference; without one, the forwarded answers are
// empty (no pixels, no size, nothing drawn). Main thread only.
#pragma once

#include "drawing/ubitmap.h"

class UDelegatedBitmap : public UBitmap {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UDelegatedBitmap, UBitmap)

public:
    explicit UDelegatedBitmap(UBitmap* delegate);
    UDelegatedBitmap(const UDelegatedBitmap&) = delete;
    UDelegatedBitmap& operator=(const UDelegatedBitmap&) = delete;
    ~UDelegatedBitmap() override;

    UBitmap* getDelegate() const { return delegate; }
    // Retains the new one, releases the old one.
    void setDelegate(UBitmap* bitmap);

    uint32* getPixels() override { return delegate ? delegate->getPixels() : nullptr; }
    URect getBounds() override { return delegate ? delegate->getBounds() : URect(); }
    int32 getWidth() override { return delegate ? delegate->getWidth() : 0; }
    int32 getHeight() override { return delegate ? delegate->getHeight() : 0; }
    int32 getDepth() override { return delegate ? delegate->getDepth() : 0; }
    void setTransparentColor(const UColor& color) override;
    void clearTransparentColor() override;
    bool isTransparent() override { return delegate && delegate->isTransparent(); }
    const UColor* getTransparentColor() const override { return delegate ? delegate->getTransparentColor() : nullptr; }
    bool allocatePixels() override { return true; }
    bool drawBitmap(UBitmap* source, const URect& sourceRect, const URect& destRect, int16 mode) override;
    bool drawBitmapAlt(UBitmap* source, const URect& sourceRect, const URect& destRect, int16 mode) override;
    UBitmap* copySection(const URect& rect) override { return delegate ? delegate->copySection(rect) : nullptr; }
    bool drawOn(UPhysicalDrawDevice* device, const URect& source, const URect& dest, int16 mode) override;
    bool markChanged(const UPoint&) override { return false; }

private:
    UBitmap* delegate = nullptr;
};
