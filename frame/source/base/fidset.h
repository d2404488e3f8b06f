// FIDSet hands out small integer identifiers that stay unique while in use and
// are reused after release, always the lowest free one first. Bit i of the set
// stands for identifier base + i; when every bit is in use the set grows by
// step bits (its initial size).
#pragma once

#include "base/cmbitset.h"

class FIDSet : public CmBitSet {
    CM_DECLARE_CLASS_NO_RECORD(FIDSet, CmBitSet)

    FIDSet(int32 base, int32 step);

    // The lowest free identifier, now in use.
    int32 allocate();
    // Makes id free again; an id below base is ignored.
    void release(int32 id);
    // The reference count's release, beside the identifiers'.
    using CmBitSet::release;

    int32 getBase() const { return base; }
    int32 getStep() const { return step; }

private:
    int32 base;
    int32 step;
};
