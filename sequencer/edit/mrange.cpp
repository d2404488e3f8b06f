#include "edit/mrange.h"

#include <algorithm>

CM_DEFINE_CLASS(MRange)

MRange& MRange::operator=(const MRange& other) {
    start = other.start;
    end = other.end;
    return *this;
}

void MRange::set(double newStart, double newEnd) {
    start = newStart;
    end = std::max(newStart, newEnd);
}

void MRange::unite(double otherStart, double otherEnd) {
    start = std::min(start, otherStart);
    end = std::max(end, otherEnd);
}

void MRange::include(double otherStart, double otherEnd) {
    if (isEmpty()) {
        set(otherStart, otherEnd);
    } else {
        unite(otherStart, otherEnd);
    }
}

void MRange::moveTo(double newStart) {
    const double length = end - start;
    start = newStart;
    end = std::max(newStart + length, newStart);
}
