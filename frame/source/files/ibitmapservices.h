// What image files need of the GUI's drawing layer besides its graphic file
// handlers: making its device-independent bitmaps (UDIBitmap) and drawing one
// into another. The drawing layer registers its services at start-up; until
// then (and in a program without a GUI) there are none, and image files can
// neither load pictures nor copy them.
#pragma once

#include "base/cmobject.h"
#include "services/point.h"

class IBitmapServices {
public:
    virtual ~IBitmapServices() = default;

    // [any-thread] A new, empty device-independent bitmap (count 1), or null.
    virtual CmObject* newBitmap() = 0;
    // [any-thread] A new bitmap of that size and depth in bits per pixel (count 1), or null.
    virtual CmObject* newBitmap(const Orvanta::Point& size, int32 bitDepth) = 0;
    // [any-thread] A new device-independent bitmap holding a copy of source,
    // which may be any bitmap of the drawing layer (count 1); null when source
    // is none.
    virtual CmObject* copyBitmap(CmObject* source) = 0;
    // [any-thread] Draws the whole of source into the whole of target, scaled.
    virtual bool drawScaled(CmObject* source, CmObject* target) = 0;

    // [any-thread] The registered services; null when there are none.
    static IBitmapServices* get();
    // [start-up] Registers services (null: none); answers the ones registered
    // before. The services must outlive their registration.
    static IBitmapServices* set(IBitmapServices* services);
};
