#include "edit/mrangelist.h"

#include "edit/mrange.h"

namespace {
constexpr int32 kGrowDelta = 10;
}  // namespace

MRangeList::MRangeList() : ranges(0, kGrowDelta) {
    ranges.setOwnership(CmContainer::kOwned);
}

void MRangeList::addRange(double start, double end) {
    if (!(start <= end)) return;
    MRange* target = nullptr;
    int32 firstMarked = -1;
    int32 lastMarked = -1;
    int32 index = 0;
    for (; index < ranges.size(); ++index) {
        auto* range = static_cast<MRange*>(ranges.at(index));
        if (!target) {
            if (range->start > end) break;
            if (range->end >= start) {
                target = range;
                target->unite(start, end);
            }
            continue;
        }
        // Ranges after the target that it now reaches go into it.
        if (range->end <= target->end || range->start <= target->end) {
            if (firstMarked < 0) firstMarked = index;
            lastMarked = index;
            if (range->end <= target->end) continue;
            target->unite(range->start, range->end);
        }
        break;
    }
    if (!target) {
        auto* range = new MRange(start, end);
        if (!ranges.insertAt(index, range)) range->release();
        return;
    }
    for (int32 marked = lastMarked; marked >= firstMarked && marked >= 0; --marked) ranges.removeAt(marked);
}

bool MRangeList::getRangeAt(int32 index, double& start, double& end) const {
    const auto* range = static_cast<const MRange*>(ranges.at(index));
    if (!range) return false;
    start = range->start;
    end = range->end;
    return true;
}
