// MInterpolator, the curve of the system: points sorted by strictly
// increasing x inside an x range and a y range, evaluated at any x by the
// rule of a kind (constant, linear, step, power, splines, periodic shapes).
// The base owns the points and the ranges, edits, rescales, mirrors and
// stores them; the kinds evaluate and keep whatever they derive from the
// points, which recalculate rebuilds after every change of the points.
//
// Threads: every operation that changes the curve, recalculate included,
// belongs to the thread that owns the curve [main-thread]. The evaluations
// change nothing but a search hint and may run on any thread while the
// points stay as they are [thread-safe]; an audio-side caller that evaluates
// in order keeps its own hint and calls getValue (x, hint).
//
// Curves read from files are outside data: read and restoreAttributes build
// the new points aside and take them only when the count fits the bytes,
// every coordinate is finite, x strictly increases and the ranges have finite
// widths; otherwise they answer false and the curve is left as it was.
#pragma once

#include "base/cmarray.h"
#include "curves/mpoint.h"

#include <atomic>
#include <vector>

// The segment index where the next search of a curve starts. A relaxed atomic,
// so that evaluations on several threads only ever cost each other a longer
// search.
class MSearchHint {
public:
    MSearchHint() = default;
    MSearchHint(const MSearchHint& other) : value(other.load()) {}
    MSearchHint& operator=(const MSearchHint& other) {
        store(other.load());
        return *this;
    }

    int32 load() const { return value.load(std::memory_order_relaxed); }
    void store(int32 index) const { value.store(index, std::memory_order_relaxed); }

private:
    mutable std::atomic<int32> value{0};
};

class MInterpolator : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(MInterpolator, CmObject)

public:
    static constexpr const char* kPointsKey = "Points";
    static constexpr const char* kXMinKey = "XMin";
    static constexpr const char* kXMaxKey = "XMax";
    static constexpr const char* kYMinKey = "YMin";
    static constexpr const char* kYMaxKey = "YMax";

    MInterpolator();
    // The ranges and clones of the points.
    MInterpolator(const MInterpolator& other);
    MInterpolator& operator=(const MInterpolator& other);
    ~MInterpolator() override;

    // Of exactly this class, as many points, and each coordinate within 1e-10
    // of this curve's width (x) or height (y). The ranges are not compared.
    bool isEqual(const CmObject* other) const override;
    // int32 point count, x and y of every point, xMin, xMax, yMin, yMax, all
    // doubles. read recalculates after taking the points.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // Each point's "X" and "Y" queued under "Points", then "XMin", "XMax",
    // "YMin" and "YMax". restore appends the points to those held, takes the
    // range keys present and does not recalculate.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    // Inserts a copy in x order: its index, or -1 when a point has exactly this x.
    virtual int32 addPoint(const MPoint& point);
    // Appends a copy without ordering: the index, or -1 when it could not be added.
    virtual int32 appendPoint(const MPoint& point);
    // Gives the point with exactly this x the new y; false when there is none.
    virtual bool setPointValue(const MPoint& point);
    // Moves the point at index to newPoint through addPoint: the new index, or
    // -1 (curve unchanged) for a bad index or when newPoint's x is taken.
    virtual int32 replacePointAt(int32 index, const MPoint& newPoint);
    virtual int32 replacePointAtX(double x, const MPoint& newPoint);
    // Replaces the point equal to oldPoint in x and y.
    virtual int32 replacePoint(const MPoint& oldPoint, const MPoint& newPoint);
    virtual bool removePointAt(int32 index);
    virtual void removeAllPoints();
    // Replaces the points by those of other (nothing for null).
    virtual void copyPoints(const MInterpolator* other);
    virtual double getValueAt(double x) const;
    // Rescale the points from the old range to the new; false, and nothing
    // changed, when the range is the same or the old or new width is 0.
    virtual bool setXRange(double min, double max);
    virtual bool setYRange(double min, double max);
    // Move every point; the ranges stay. Both answer true.
    virtual bool offsetX(double dx);
    virtual bool offsetY(double dy);
    virtual double getXMin() const { return xMin; }
    virtual double getXMax() const { return xMax; }
    virtual double getYMin() const { return yMin; }
    virtual double getYMax() const { return yMax; }
    // The value at x. Kinds that search keep their own hint for it.
    virtual double getValue(double x) const = 0;
    // Rebuilds what a kind derives from its points, then reports change code 1.
    virtual void recalculate();
    // The value at x, the search starting from and updating the caller's
    // hint. The base ignores the hint and answers getValue (x).
    virtual double getValue(double x, int32& hint) const;

    int32 getPointCount() const { return points.size(); }
    // The point at index; null outside 0 to count - 1.
    const MPoint* getPointAt(int32 index) const;
    // setXRange and setYRange; true when either changed anything.
    bool setRange(double newXMin, double newXMax, double newYMin, double newYMax);
    bool setXLength(double width) { return setXRange(xMin, xMin + width); }
    bool setYLength(double height) { return setYRange(yMin, yMin + height); }
    bool setSize(double width, double height);
    bool copyRange(const MInterpolator& other);
    bool offset(double dx, double dy);
    // The smallest ranges holding every point; without points the ranges turn
    // to the largest finite double and its negative.
    void fitRangeToPoints();
    // y mirrored inside the y range (two or more points).
    void flipVertical();
    // x mirrored inside the x range, order kept increasing (two or more points).
    void reverse();
    void flipBoth();
    // Places hint on the point at or before x (0 below the first point, the
    // last index beyond the last), walking from where it was. A point at
    // exactly x is not stepped onto from below. False without points.
    bool findSegment(double x, int32& hint) const;

protected:
    MPoint* pointAt(int32 index) const { return static_cast<MPoint*>(points.at(index)); }
    // Straight lines through the points, extrapolated beyond both ends: the
    // linear kind's rule, and the splines' answer while they hold no fit of
    // the points they have.
    double linearValue(double x, int32& hint) const;
    // getValue (x, hint) with a kept hint.
    double valueFromHint(double x, const MSearchHint& hint) const;

    CmArray points;
    double xMin = 0;
    double xMax = 1;
    double yMin = 0;
    double yMax = 1;

private:
    // The first index with exactly this x, scanning up to the first larger x; -1 when none.
    int32 indexOfX(double x) const;
    // Replaces the points by those a reader built aside and checked.
    void takePoints(const std::vector<MPoint>& newPoints);
};
