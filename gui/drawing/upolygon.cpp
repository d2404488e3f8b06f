// UPolygon: growing the point array, the box and the stored form.
#include "drawing/upolygon.h"

#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <new>

CM_DEFINE_CLASS(UPolygon)

UPolygon::UPolygon(int16 initialCapacity) { reserve(initialCapacity); }

UPolygon::UPolygon(const UPolygon& other) : CmObject(other), bounds(other.bounds) {
    if (!reserve(other.capacity)) return;
    std::copy_n(other.coords.get(), other.count, coords.get());
    count = other.count;
}

bool UPolygon::reserve(int32 entries) {
    if (entries <= capacity) return true;
    std::unique_ptr<int32[]> grown(new (std::nothrow) int32[size_t(entries)]);
    if (!grown) return false;
    std::copy_n(coords.get(), count, grown.get());
    coords = std::move(grown);
    capacity = entries;
    return true;
}

void UPolygon::widenBounds(const Orvanta::Point& point) {
    bounds.left = std::min(bounds.left, point.x);
    bounds.right = std::max(bounds.right, point.x);
    bounds.top = std::min(bounds.top, point.y);
    bounds.bottom = std::max(bounds.bottom, point.y);
}

void UPolygon::setStartPoint(const Orvanta::Point& point) {
    count = 0;
    addPoint(point);
}

void UPolygon::addPoint(const Orvanta::Point& point) {
    if (count + 2 > capacity && !reserve(capacity + kGrowStep)) return;
    coords[count++] = point.x;
    coords[count++] = point.y;
    widenBounds(point);
}

void UPolygon::setRect(const Orvanta::Rect& rect) {
    setStartPoint({rect.left, rect.top});
    addPoint({rect.right, rect.top});
    addPoint({rect.right, rect.bottom});
    addPoint({rect.left, rect.bottom});
    addPoint({rect.left, rect.top});
}

void UPolygon::offset(int32 dx, int32 dy) {
    for (int32 i = 0; i + 1 < count; i += 2) {
        coords[i] += dx;
        coords[i + 1] += dy;
    }
}

bool UPolygon::read(FArchive* archive) {
    Orvanta::FStreamer* stream = archive->getStream();
    int32 stored = 0;
    if (!stream->readInt32(stored)) return false;
    // Outside data: the count must fit what the stream still holds.
    const int64 left = stream->bytesLeft();
    if (stored < 0 || stored % 2 != 0 || stored > kMaxStoredEntries || (left >= 0 && int64(stored) * 4 > left))
        return false;
    std::unique_ptr<int32[]> entries(new (std::nothrow) int32[size_t(std::max(stored, 1))]);
    if (!entries || !stream->readInt32Array(entries.get(), stored)) return false;
    if (stored > capacity) {
        coords = std::move(entries);
        capacity = stored;
    } else {
        std::copy_n(entries.get(), stored, coords.get());
    }
    count = stored;
    return archive->getResult() == FArchive::kResultGood;
}

bool UPolygon::write(FArchive* archive) const {
    Orvanta::FStreamer* stream = archive->getStream();
    return stream->writeInt32(count) && stream->writeInt32Array(coords.get(), count) &&
           archive->getResult() == FArchive::kResultGood;
}
