// FMemoryStream.
#include "storage/fmemorystream.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

CM_DEFINE_CLASS(FMemoryStream)

FMemoryStream::FMemoryStream(const FMemoryStream& other) : FStream(other) { writeRaw(other.data, other.size); }

FMemoryStream::~FMemoryStream() { std::free(data); }

bool FMemoryStream::shrinkToSize() {
    if (capacity == size)
        return true;
    if (size == 0) {
        std::free(data);
        data = nullptr;
        capacity = 0;
        return true;
    }
    auto* block = static_cast<char*>(std::realloc(data, size_t(size)));
    if (!block)
        return false;
    data = block;
    capacity = size;
    return true;
}

// Makes the capacity at least end, in whole steps.
bool FMemoryStream::reserve(int64 end) {
    if (end <= capacity)
        return true;
    if (end > INT64_MAX - kGrowStep) {
        error = true;
        return false;
    }
    int64 grown = (end + kGrowStep - 1) / kGrowStep * kGrowStep;
    auto* block = static_cast<char*>(std::realloc(data, size_t(grown)));
    if (!block) {
        error = true;
        return false;
    }
    data = block;
    capacity = grown;
    return true;
}

int64 FMemoryStream::writeRaw(const void* buffer, int64 count) {
    if (error || !buffer || count <= 0 || position < 0 || count > INT64_MAX - position)
        return 0;
    int64 end = position + count;
    if (!reserve(end))
        return 0;
    if (position > size)
        std::memset(data + size, 0, size_t(position - size));
    std::memcpy(data + position, buffer, size_t(count));
    position = end;
    size = std::max(size, end);
    return count;
}

int64 FMemoryStream::readRaw(void* buffer, int64 count) {
    if (!data || !buffer || count <= 0 || position < 0)
        return 0;
    int64 available = size - position;
    if (available <= 0) {
        position = size;
        return 0;
    }
    count = std::min(count, available);
    std::memcpy(buffer, data + position, size_t(count));
    position += count;
    return count;
}

int64 FMemoryStream::seek(int64 offset, int32 mode) {
    int64 target = position;
    bool overflow = false;
    switch (mode) {
    case kSeekSet:
        target = offset;
        break;
    case kSeekCurrent:
        overflow = __builtin_add_overflow(position, offset, &target);
        break;
    case kSeekEnd:
        overflow = __builtin_add_overflow(size, offset, &target);
        target = std::min(target, size);
        break;
    default:
        break;
    }
    if (overflow)
        return -1;
    position = target;
    return position;
}
