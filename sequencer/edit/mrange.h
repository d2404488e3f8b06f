// MRange, the closed interval of two doubles that the project model, the edit
// commands, the editors and the track tools pass around for time and value
// spans (in the unit their creator chose), with its interval arithmetic.
// A range is empty when start is not below end.
#pragma once

#include "base/cmobject.h"

class MRange : public CmObject {
    CM_DECLARE_CLASS(MRange, CmObject)

public:
    MRange() = default;
    MRange(double start, double end) : start(start), end(end) {}
    MRange(const MRange& other) : CmObject(), start(other.start), end(other.end) {}
    MRange& operator=(const MRange& other);

    bool isEmpty() const { return !(start < end); }
    // start, and as end the larger of the two.
    void set(double newStart, double newEnd);
    // The smallest range holding both.
    void unite(double otherStart, double otherEnd);
    // unite on a non-empty range, set on an empty one.
    void include(double otherStart, double otherEnd);
    // Keeps the length (none when it was negative).
    void moveTo(double newStart);

    double start = 0;
    double end = 0;
};
