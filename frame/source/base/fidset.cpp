// FIDSet: lowest-free allocation over the bit set.
#include "base/fidset.h"

#include <limits>

FIDSet::FIDSet(int32 base, int32 step) : CmBitSet(step), base(base), step(step) {}

int32 FIDSet::allocate() {
    int32 index = firstClearBit();
    if (index < 0) {
        index = getSize();
        resize(index + step);
    }
    set(index);
    return base + index;
}

void FIDSet::release(int32 id) {
    // Computed wide: an id far below a high base must not wrap into range.
    const int64 index = int64(id) - base;
    if (index < 0 || index > std::numeric_limits<int32>::max()) return;
    clear(int32(index));
}
