// MRangeList, a set of ranges kept sorted by start and merged: adding a range
// unites it with every range it overlaps or touches. Range operations use it
// to collect the time spans that a set of events covers.
#pragma once

#include "base/cmarray.h"

class MRangeList {
public:
    MRangeList();

    // Adds [start, end] and merges. A NaN bound or start beyond end is no
    // interval and is ignored; a point (start equal to end) is kept.
    void addRange(double start, double end);
    // False for an index outside 0 to count - 1.
    bool getRangeAt(int32 index, double& start, double& end) const;
    int32 getCount() const { return ranges.size(); }

private:
    CmArray ranges;
};
