#include "curves/minterpolator.h"

#include "base/fattributes.h"
#include "curves/numerichelpers.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32 kGrowDelta = 20;
constexpr double kEqualityTolerance = 1e-10;
// A stored point, and the four range values that follow the points.
constexpr int64 kPointBytes = 16;
constexpr int64 kRangeBytes = 32;

// What a stored curve must hold: finite coordinates and strictly increasing x.
bool holdsValidPoints(const std::vector<MPoint>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
        if (i > 0 && !(points[i - 1].x < points[i].x)) return false;
    }
    return true;
}

// Adds a copy of point at index; the copy goes again when the array cannot take it.
bool insertCopy(CmArray& points, int32 index, const MPoint& point) {
    auto* copy = new MPoint(point);
    if (points.insertAt(index, copy)) return true;
    copy->release();
    return false;
}

// Stored ranges must be finite and so must their widths, which the rescaling,
// the comparisons and the power rule divide and multiply by.
bool isUsableRange(const double (&range)[4]) {
    return std::isfinite(range[1] - range[0]) && std::isfinite(range[3] - range[2]);
}

}  // namespace

CM_DEFINE_ABSTRACT_CLASS(MInterpolator)

MInterpolator::MInterpolator() : points(0, kGrowDelta) {
    points.setOwnership(CmContainer::kOwned);
}

MInterpolator::MInterpolator(const MInterpolator& other)
    : CmObject(), points(other.points), xMin(other.xMin), xMax(other.xMax), yMin(other.yMin), yMax(other.yMax) {}

MInterpolator& MInterpolator::operator=(const MInterpolator& other) {
    if (this == &other) return *this;
    points = other.points;
    xMin = other.xMin;
    xMax = other.xMax;
    yMin = other.yMin;
    yMax = other.yMax;
    return *this;
}

MInterpolator::~MInterpolator() = default;

const MPoint* MInterpolator::getPointAt(int32 index) const {
    return pointAt(index);
}

// ---- equality and persistence --------------------------------------------------

bool MInterpolator::isEqual(const CmObject* other) const {
    if (!other || !other->isExactType(getClassName())) return false;
    const auto* curve = static_cast<const MInterpolator*>(other);
    if (curve->getPointCount() != getPointCount()) return false;
    const double xTolerance = kEqualityTolerance * (xMax - xMin);
    const double yTolerance = kEqualityTolerance * (yMax - yMin);
    for (int32 i = 0; i < getPointCount(); ++i) {
        const MPoint* mine = pointAt(i);
        const MPoint* theirs = curve->pointAt(i);
        if (!isNearlyEqual(mine->x, theirs->x, xTolerance) || !isNearlyEqual(mine->y, theirs->y, yTolerance))
            return false;
    }
    return true;
}

bool MInterpolator::read(FArchive* archive) {
    if (!archive || !archive->getStream()) return false;
    FStream& stream = *archive->getStream();
    int32 count = 0;
    if (!stream.readInt32(count) || count < 0) return false;
    const int64 bytesLeft = stream.bytesLeft();
    if (bytesLeft >= 0 && count * kPointBytes + kRangeBytes > bytesLeft) return false;

    // Grows only with what was really read, also on a stream that cannot tell its size.
    std::vector<MPoint> newPoints;
    if (bytesLeft >= 0) newPoints.reserve(size_t(count));
    for (int32 i = 0; i < count; ++i) {
        MPoint point;
        if (!point.readFromStream(stream)) return false;
        newPoints.push_back(point);
    }
    double range[4];
    if (!stream.readDoubleArray(range, 4) || archive->getResult() != FArchive::kResultGood) return false;
    if (!holdsValidPoints(newPoints) || !isUsableRange(range)) return false;

    takePoints(newPoints);
    xMin = range[0];
    xMax = range[1];
    yMin = range[2];
    yMax = range[3];
    recalculate();
    return true;
}

bool MInterpolator::write(FArchive* archive) const {
    if (!archive || !archive->getStream()) return false;
    FStream& stream = *archive->getStream();
    bool written = stream.writeInt32(getPointCount());
    for (int32 i = 0; written && i < getPointCount(); ++i) written = pointAt(i)->writeToStream(stream);
    const double range[4] = {xMin, xMax, yMin, yMax};
    written = written && stream.writeDoubleArray(range, 4);
    return written && archive->getResult() == FArchive::kResultGood;
}

bool MInterpolator::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    for (int32 i = 0; i < getPointCount(); ++i) attributes->queueObjectAttributes(kPointsKey, pointAt(i));
    attributes->setFloat(kXMinKey, xMin);
    attributes->setFloat(kXMaxKey, xMax);
    attributes->setFloat(kYMinKey, yMin);
    attributes->setFloat(kYMaxKey, yMax);
    return true;
}

bool MInterpolator::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    std::vector<MPoint> newPoints;
    newPoints.reserve(size_t(getPointCount()));
    for (int32 i = 0; i < getPointCount(); ++i) newPoints.push_back(*pointAt(i));

    const int32 queued = attributes->queueItemCount(kPointsKey);
    attributes->rewindQueue(kPointsKey);
    bool restored = true;
    for (int32 i = 0; restored && i < queued; ++i) {
        MPoint point;
        restored = attributes->unqueueObjectAttributes(kPointsKey, &point);
        newPoints.push_back(point);
    }
    attributes->rewindQueue(kPointsKey);

    double range[4] = {xMin, xMax, yMin, yMax};
    attributes->getFloat(kXMinKey, range[0]);
    attributes->getFloat(kXMaxKey, range[1]);
    attributes->getFloat(kYMinKey, range[2]);
    attributes->getFloat(kYMaxKey, range[3]);
    if (!restored || !holdsValidPoints(newPoints) || !isUsableRange(range)) return false;

    takePoints(newPoints);
    xMin = range[0];
    xMax = range[1];
    yMin = range[2];
    yMax = range[3];
    return true;
}

void MInterpolator::takePoints(const std::vector<MPoint>& newPoints) {
    removeAllPoints();
    for (const MPoint& point : newPoints) insertCopy(points, getPointCount(), point);
}

// ---- editing the points ----------------------------------------------------------

int32 MInterpolator::addPoint(const MPoint& point) {
    const int32 count = getPointCount();
    if (count == 0 || pointAt(0)->x > point.x) {
        return insertCopy(points, 0, point) ? 0 : -1;
    }
    for (int32 index = count - 1; index >= 0; --index) {
        const double x = pointAt(index)->x;
        if (x == point.x) return -1;
        if (x < point.x) return insertCopy(points, index + 1, point) ? index + 1 : -1;
    }
    // Only a NaN x gets here: it compares neither below nor above any point.
    return -1;
}

int32 MInterpolator::appendPoint(const MPoint& point) {
    return insertCopy(points, getPointCount(), point) ? getPointCount() - 1 : -1;
}

int32 MInterpolator::indexOfX(double x) const {
    for (int32 index = 0; index < getPointCount(); ++index) {
        const double pointX = pointAt(index)->x;
        if (pointX == x) return index;
        if (pointX > x) break;
    }
    return -1;
}

bool MInterpolator::setPointValue(const MPoint& point) {
    const int32 index = indexOfX(point.x);
    if (index < 0) return false;
    pointAt(index)->y = point.y;
    return true;
}

int32 MInterpolator::replacePointAt(int32 index, const MPoint& newPoint) {
    if (index < 0 || index >= getPointCount()) return -1;
    const MPoint oldPoint(*pointAt(index));
    points.removeAt(index);
    const int32 newIndex = addPoint(newPoint);
    if (newIndex < 0) {
        addPoint(oldPoint);
        return -1;
    }
    return newIndex;
}

int32 MInterpolator::replacePointAtX(double x, const MPoint& newPoint) {
    const int32 index = indexOfX(x);
    return index < 0 ? -1 : replacePointAt(index, newPoint);
}

int32 MInterpolator::replacePoint(const MPoint& oldPoint, const MPoint& newPoint) {
    for (int32 index = 0; index < getPointCount(); ++index) {
        const MPoint* point = pointAt(index);
        if (point->x == oldPoint.x && point->y == oldPoint.y) return replacePointAt(index, newPoint);
        if (point->x > oldPoint.x) break;
    }
    return -1;
}

bool MInterpolator::removePointAt(int32 index) {
    return points.removeAt(index);
}

void MInterpolator::removeAllPoints() {
    points.removeAll();
}

void MInterpolator::copyPoints(const MInterpolator* other) {
    if (!other) return;
    removeAllPoints();
    for (int32 index = 0; index < other->getPointCount(); ++index) addPoint(*other->pointAt(index));
}

// ---- ranges ----------------------------------------------------------------------

namespace {

// Maps one coordinate of every point from [oldMin, oldMax] onto [newMin, newMax].
bool rescale(CmArray& points, double MPoint::*coordinate, double& oldMin, double& oldMax, double newMin,
             double newMax) {
    if ((newMin == oldMin && newMax == oldMax) || oldMax - oldMin == 0 || newMax - newMin == 0) return false;
    for (int32 index = 0; index < points.size(); ++index) {
        double& value = static_cast<MPoint*>(points.at(index))->*coordinate;
        value = (value - oldMin) * (newMax - newMin) / (oldMax - oldMin) + newMin;
    }
    oldMin = newMin;
    oldMax = newMax;
    return true;
}

}  // namespace

bool MInterpolator::setXRange(double min, double max) {
    return rescale(points, &MPoint::x, xMin, xMax, min, max);
}

bool MInterpolator::setYRange(double min, double max) {
    return rescale(points, &MPoint::y, yMin, yMax, min, max);
}

bool MInterpolator::offsetX(double dx) {
    for (int32 index = 0; index < getPointCount(); ++index) pointAt(index)->x += dx;
    return true;
}

bool MInterpolator::offsetY(double dy) {
    for (int32 index = 0; index < getPointCount(); ++index) pointAt(index)->y += dy;
    return true;
}

bool MInterpolator::setRange(double newXMin, double newXMax, double newYMin, double newYMax) {
    const bool xChanged = setXRange(newXMin, newXMax);
    const bool yChanged = setYRange(newYMin, newYMax);
    return xChanged || yChanged;
}

bool MInterpolator::setSize(double width, double height) {
    const bool xChanged = setXLength(width);
    const bool yChanged = setYLength(height);
    return xChanged || yChanged;
}

bool MInterpolator::copyRange(const MInterpolator& other) {
    return setRange(other.xMin, other.xMax, other.yMin, other.yMax);
}

bool MInterpolator::offset(double dx, double dy) {
    return offsetX(dx) && offsetY(dy);
}

void MInterpolator::fitRangeToPoints() {
    constexpr double kLargest = std::numeric_limits<double>::max();
    xMin = yMin = kLargest;
    xMax = yMax = -kLargest;
    for (int32 index = 0; index < getPointCount(); ++index) {
        const MPoint* point = pointAt(index);
        xMin = std::min(xMin, point->x);
        xMax = std::max(xMax, point->x);
        yMin = std::min(yMin, point->y);
        yMax = std::max(yMax, point->y);
    }
}

void MInterpolator::flipVertical() {
    if (getPointCount() < 2) return;
    for (int32 index = 0; index < getPointCount(); ++index) {
        MPoint* point = pointAt(index);
        point->y = yMax - point->y + yMin;
    }
}

void MInterpolator::reverse() {
    const int32 count = getPointCount();
    if (count < 2) return;
    for (int32 index = 0; index < count; ++index) {
        MPoint* point = pointAt(index);
        point->x = xMax - point->x + xMin;
    }
    for (int32 low = 0, high = count - 1; low < high; ++low, --high) points.swap(low, high);
}

void MInterpolator::flipBoth() {
    reverse();
    flipVertical();
}

// ---- evaluation --------------------------------------------------------------------

double MInterpolator::getValueAt(double x) const {
    return getValue(x);
}

void MInterpolator::recalculate() {
    changed(1);
}

double MInterpolator::getValue(double x, int32&) const {
    return getValue(x);
}

bool MInterpolator::findSegment(double x, int32& hint) const {
    const int32 count = getPointCount();
    if (count == 0) return false;
    hint = std::clamp(hint, 0, count - 1);
    if (count == 1 || pointAt(hint)->x == x) return true;
    if (pointAt(hint)->x > x) {
        while (hint > 0 && pointAt(hint)->x > x) --hint;
    } else if (x > pointAt(count - 1)->x) {
        hint = count - 1;
    } else {
        while (hint < count - 1 && x > pointAt(hint + 1)->x) ++hint;
    }
    return true;
}

double MInterpolator::linearValue(double x, int32& hint) const {
    const int32 count = getPointCount();
    if (count == 1) return pointAt(0)->y;
    if (!findSegment(x, hint)) return 0;
    if (hint == count - 1) --hint;
    const MPoint* left = pointAt(hint);
    const MPoint* right = pointAt(hint + 1);
    // Two points at one x (only appendPoint makes them) have no line between them.
    if (left->x == right->x) return x < right->x ? left->y : right->y;
    double slope = 0;
    double offset = 0;
    lineThrough(left->x, left->y, right->x, right->y, slope, offset);
    return x * slope + offset;
}

double MInterpolator::valueFromHint(double x, const MSearchHint& hint) const {
    int32 index = hint.load();
    const double value = getValue(x, index);
    hint.store(index);
    return value;
}
