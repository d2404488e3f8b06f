// UDynamicBitmap, a nine-slice picture over its delegate: the corners keep
// their size, while the edges and the centre between the inner rectangle's
// edges are stretched, or tiled across (flag bit 1) and downwards (bit 0)
// with the phase of the drawn part, so that one skin picture serves any
// size. Main thread only.
#pragma once

#include "drawing/udelegatedbitmap.h"

class UDynamicBitmap : public UDelegatedBitmap {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UDynamicBitmap, UDelegatedBitmap)

public:
    static constexpr int32 kTileVertically = 0x1;
    static constexpr int32 kTileHorizontally = 0x2;

    // The size is the delegate's now; inner is in its coordinates.
    UDynamicBitmap(UBitmap* delegate, int32 flags, const URect& inner);

    // The part source of the picture into dest, in nine pieces. True.
    bool drawOn(UPhysicalDrawDevice* device, const URect& source, const URect& dest, int16 mode) override;

private:
    struct Pass;

    URect inner;
    int32 flags;
    bool tileHorizontally;
    bool tileVertically;
};
