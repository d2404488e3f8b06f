// MPoint, one point (x, y) of a curve. Its units are those of the curve that
// holds it: a normalised fade position, a time, a parameter value.
#pragma once

#include "base/cmobject.h"

class FStream;

namespace Orvanta {
struct Point;
}

class MPoint : public CmObject {
    CM_DECLARE_CLASS(MPoint, CmObject)

public:
    MPoint() = default;
    MPoint(double x, double y) : x(x), y(y) {}
    MPoint(const MPoint& other) : CmObject(), x(other.x), y(other.y) {}
    explicit MPoint(const Orvanta::Point& point);
    MPoint& operator=(const MPoint& other);

    // x then y as doubles; true when the archive reports no error.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // "X" and "Y" as floats; a missing key leaves the coordinate alone.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    // The same two doubles straight on a stream, without an archive.
    bool readFromStream(FStream& stream);
    bool writeToStream(FStream& stream) const;

    double x = 0;
    double y = 0;
};
