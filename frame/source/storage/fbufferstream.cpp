// FBufferStream. Positions are those of the byte buffer, 32 bits wide.
#include "storage/fbufferstream.h"

#include "base/cmbuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

CM_DEFINE_CLASS(FBufferStream)

void FBufferStream::rewind() {
    if (buffer)
        buffer->getBuffer().resetFill();
}

int64 FBufferStream::tell() { return buffer ? buffer->getBuffer().getFillSize() : 0; }

int64 FBufferStream::readRaw(void* bytes, int64 count) {
    if (!buffer || !bytes || count <= 0)
        return 0;
    Orvanta::Buffer& memory = buffer->getBuffer();
    const uint32 fill = memory.getFillSize();
    const int64 available = int64(memory.getSize()) - fill;
    if (available <= 0) {
        memory.resetFill();
        return 0;
    }
    count = std::min(count, available);
    std::memcpy(bytes, memory.getData() + fill, size_t(count));
    memory.setFillSize(fill + uint32(count));
    return count;
}

int64 FBufferStream::writeRaw(const void* bytes, int64 count) {
    if (!buffer || !bytes || count <= 0 || count > INT32_MAX)
        return 0;
    return buffer->getBuffer().put(bytes, int32(count)) ? count : 0;
}

int64 FBufferStream::seek(int64 offset, int32 mode) {
    if (!buffer)
        return 0;
    Orvanta::Buffer& memory = buffer->getBuffer();
    const int64 fill = memory.getFillSize();
    const int64 allocated = memory.getSize();
    int64 target = -1;
    bool overflow = false;
    switch (mode) {
    case kSeekSet:
        target = offset;
        break;
    case kSeekCurrent:
        overflow = __builtin_add_overflow(fill, offset, &target);
        break;
    case kSeekEnd:
        overflow = __builtin_sub_overflow(allocated, offset, &target);
        if (target > allocated)
            target = -1;
        break;
    default:
        break;
    }
    if (overflow || target < 0 || target > int64(UINT32_MAX))
        return fill;
    if (memory.grow(uint32(target)))
        memory.setFillSize(uint32(target));
    return memory.getFillSize();
}
