// UPoint, the persistent point: a CmObject that carries a plain
// Orvanta::Point, written to binary archives and attribute sets.
#pragma once

#include "base/cmobject.h"
#include "services/point.h"

namespace Orvanta {
class FStreamer;
}

class UPoint : public CmObject, public Orvanta::Point {
    CM_DECLARE_CLASS(UPoint, CmObject)

public:
    UPoint() = default;
    UPoint(int32 x, int32 y) : Point{x, y} {}
    UPoint(const Orvanta::Point& point) : Point(point) {}
    UPoint(const UPoint& other) : CmObject(other), Point(other) {}
    UPoint& operator=(const Orvanta::Point& point) {
        Point::operator=(point);
        return *this;
    }
    UPoint& operator=(const UPoint& other) { return *this = static_cast<const Orvanta::Point&>(other); }

    // Binary form: int32 x, then int32 y. A cut record changes nothing.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    bool readFrom(Orvanta::FStreamer& stream);
    bool writeTo(Orvanta::FStreamer& stream) const;
    // Integers "H" (x) and "V" (y).
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;
};
