// UPolygon, a growable list of points with a bounding box, framed or filled
// by the draw device. The box is widened by every point set since the
// polygon was made (clearing and offsetting leave it); a new polygon's box
// is inverted so that its first point becomes the box.
#pragma once

#include "values/urect.h"
#include "drawing/upoint.h"

#include <memory>

class UPolygon : public CmObject {
    CM_DECLARE_CLASS(UPolygon, CmObject)

public:
    // The array grows by this many entries (two a point) when full.
    static constexpr int32 kGrowStep = 512;
    // The most entries a stored polygon may bring.
    static constexpr int32 kMaxStoredEntries = 1 << 24;

    // Room for capacity entries; none below 0.
    explicit UPolygon(int16 capacity = 0);
    // An empty polygon (with the other's box) when the memory is not there.
    UPolygon(const UPolygon& other);
    UPolygon& operator=(const UPolygon&) = delete;

    // The polygon becomes that one point; the box is widened, not reset.
    void setStartPoint(const Orvanta::Point& point);
    void addPoint(const Orvanta::Point& point);
    // The closed outline: five points from (left, top) clockwise back to it.
    void setRect(const Orvanta::Rect& rect);
    // Moves every point; the box stays.
    void offset(int32 dx, int32 dy);
    // No points; the box stays.
    void clear() { count = 0; }
    void setBounds(const Orvanta::Rect& rect) { bounds = rect; }
    const URect& getBounds() const { return bounds; }

    // Entries in use, twice the number of points.
    int32 getCount() const { return count; }
    int32 getCapacity() const { return capacity; }
    int32 getPointCount() const { return count / 2; }
    Orvanta::Point getPoint(int32 index) const { return {coords[2 * index], coords[2 * index + 1]}; }
    const int32* getCoords() const { return coords.get(); }

    // Binary form: int32 count, then count int32 entries (x, y, ...). Reading
    // refuses an odd, negative or oversized count and keeps the points then;
    // the box is neither stored nor recomputed.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

private:
    // Room for at least entries; false when the memory is not there.
    bool reserve(int32 entries);
    void widenBounds(const Orvanta::Point& point);

    std::unique_ptr<int32[]> coords;
    int32 count = 0;
    int32 capacity = 0;
    URect bounds{32000, 32000, -32000, -32000};
};
