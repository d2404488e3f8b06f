// MSpline, the natural cubic spline through the points (second derivative 0
// at both ends), and MFramedSpline, the same curve held inside the y range.
// recalculate solves for per-segment polynomial coefficients; an evaluation
// is one segment search from the kept hint and one cubic.
//
// The coefficients belong to the points of the last recalculate. Until the
// owner recalculates after a change of the point count, or when the last fit
// found no strictly increasing finite x to fit, the curve answers straight
// lines through its points and never reads the coefficient block.
#pragma once

#include "curves/minterpolator.h"

#include <memory>

class MSpline : public MInterpolator {
    CM_DECLARE_CLASS(MSpline, MInterpolator)

public:
    MSpline() = default;
    // The points and the coefficients of the last fit; the search starts anew.
    MSpline(const MSpline& other);
    MSpline& operator=(const MSpline& other);
    ~MSpline() override;

    // [thread-safe] Searches from the curve's own hint.
    double getValue(double x) const override;
    // Fits the natural spline, then reports the change.
    void recalculate() override;
    // [thread-safe] The segment's cubic, continued beyond the end points.
    double getValue(double x, int32& hint) const override;

    // The segments of the last fit: point count - 1 then.
    int32 getSegmentCount() const { return segmentCount; }

protected:
    // Coefficients of segment i: ((cubic d + quadratic) d + linear) d + constant
    // with d = x - x_i, or in x itself for the constrained kind.
    struct Coefficients {
        double* cubic;
        double* quadratic;
        double* linear;
        double* constant;
    };

    // Sets the segment count to pointCount - 1 and, when it changed, makes a
    // new zeroed block for 2 or more segments (none below).
    void allocateSegments(int32 pointCount);
    // The block for the current segment count; all null when there is none.
    Coefficients coefficients() const;
    // True when the last fit covers exactly the points held and made a block.
    bool hasFit() const;
    // The last segment when x lies beyond the last point, else the one the
    // search finds; always below the segment count. Only while hasFit.
    int32 placeHint(double x, int32& hint) const;
    // Checks the points a fit needs: finite, x strictly increasing. Without
    // them the fit is dropped (segment count 0) and false answered.
    bool prepareFit();

    MSearchHint hint;

private:
    void copyFit(const MSpline& other);

    std::unique_ptr<double[]> block;
    int32 segmentCount = 0;
};

class MFramedSpline : public MSpline {
    CM_DECLARE_CLASS(MFramedSpline, MSpline)

public:
    using MSpline::getValue;
    // [thread-safe] The natural value, yMin when below it, yMax when above it.
    double getValue(double x, int32& hint) const override;
};
