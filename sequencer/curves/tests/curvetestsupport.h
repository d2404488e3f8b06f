// Helpers for the curve tests: building a curve from a list of points, its
// points as plain pairs, and a kind that counts its change reports.
#pragma once

#include "curves/minterpolator.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

struct Releaser {
    void operator()(CmObject* object) const { object->release(); }
};
template <class T>
using Held = std::unique_ptr<T, Releaser>;

using PointList = std::vector<std::pair<double, double>>;

inline void addPoints(MInterpolator& curve, const PointList& points) {
    for (const auto& [x, y] : points) curve.addPoint(MPoint(x, y));
}

inline PointList pointsOf(const MInterpolator& curve) {
    PointList points;
    for (int32 i = 0; i < curve.getPointCount(); ++i) points.emplace_back(curve.getPointAt(i)->x, curve.getPointAt(i)->y);
    return points;
}

inline std::vector<double> rangeOf(const MInterpolator& curve) {
    return {curve.getXMin(), curve.getXMax(), curve.getYMin(), curve.getYMax()};
}

// A curve kind that counts the changes it reports.
template <class Curve>
class Counting : public Curve {
public:
    void onChanged() override { ++changes; }
    int changes = 0;
};
