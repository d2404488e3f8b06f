// FStreamCounter.
#include "storage/fstreamcounter.h"

#include <algorithm>

CM_DEFINE_CLASS(FStreamCounter)

void FStreamCounter::rewind() {
    size = 0;
    position = 0;
}

int64 FStreamCounter::writeRaw(const void*, int64 count) {
    if (count <= 0)
        return 0;
    int64 end = 0;
    if (__builtin_add_overflow(position, count, &end))
        return -1;
    moveTo(end);
    return count;
}

int64 FStreamCounter::readRaw(void*, int64) { return 0; }

int64 FStreamCounter::seek(int64 offset, int32 mode) {
    int64 target = 0;
    bool overflow = false;
    switch (mode) {
    case kSeekSet:
        target = offset;
        break;
    case kSeekCurrent:
        overflow = __builtin_add_overflow(position, offset, &target);
        break;
    case kSeekEnd:
        overflow = __builtin_sub_overflow(size, offset, &target);
        break;
    default:
        return -1;
    }
    return overflow ? -1 : moveTo(target);
}

int64 FStreamCounter::moveTo(int64 target) {
    position = std::max<int64>(target, 0);
    size = std::max(size, position);
    return position;
}
