// URect, the rectangle as a reference-counted object: a CmObject that is at
// the same time a plain Orvanta::Rect, so every rectangle operation applies
// to it directly. Views keep their frames in URects, layout code builds them
// on the stack, and window layouts store them in binary archives and
// attribute sets. UMacRect is the same rectangle under a second stored class
// name; USubView is a small record of a rectangle and a word.
#pragma once

#include "base/cmobject.h"
#include "services/rect.h"

class URect : public CmObject, public Orvanta::Rect {
    CM_DECLARE_CLASS(URect, CmObject)

public:
    URect() = default;
    URect(const Orvanta::Rect& rect) : Rect(rect) {}
    URect(int32 left, int32 top, int32 right, int32 bottom) : Rect(left, top, right, bottom) {}
    URect(int32 width, int32 height) : Rect(width, height) {}
    URect(const Orvanta::Point& from, const Orvanta::Point& to) : Rect(from, to) {}
    URect(const Orvanta::Point& origin, int32 width, int32 height) : Rect(origin, width, height) {}
    URect(const URect& other) : CmObject(other), Rect(other) {}
    URect& operator=(const Orvanta::Rect& rect) {
        Rect::operator=(rect);
        return *this;
    }
    URect& operator=(const URect& other) { return *this = static_cast<const Orvanta::Rect&>(other); }

    // Binary form: int32 top, left, bottom, right. A cut record changes no edge.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // 64-bit integers "L", "T", "R" and "B"; a missing one leaves its edge.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;
};

class UMacRect : public URect {
    CM_DECLARE_CLASS(UMacRect, URect)

public:
    using URect::URect;
    UMacRect() = default;
    UMacRect(const UMacRect& other) = default;
};

class USubView : public CmObject {
    CM_DECLARE_CLASS(USubView, CmObject)

public:
    USubView() = default;
    USubView(const USubView& other) : CmObject(other), rect(other.rect), word(other.word) {}

    void setRect(const Orvanta::Rect& newRect) { rect = newRect; }
    const URect& getRect() const { return rect; }

    URect rect;
    int32 word = 0;
};
