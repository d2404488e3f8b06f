// FStreamProxy: transfers and seeks clipped to the window.
#include "storage/fstreamproxy.h"

CM_DEFINE_CLASS(FStreamProxy)

FStreamProxy::FStreamProxy(FStream* source, int64 start, int64 length, int32 accessMode)
    : source(source), start(start), current(start), length(length), accessMode(accessMode) {
    if (source) {
        setFileType(source->getFileType());
        byteOrder = source->byteOrder;
    }
}

void FStreamProxy::flush() {
    if (source)
        source->flush();
}

int64 FStreamProxy::prepareTransfer(int64 count) {
    if (!source || source->seek(current, kSeekSet) != current)
        return -1;
    if (count <= 0)
        return 0;
    if (length > 0) {
        const int64 end = start + length;
        if (current + count > end)
            count = end - current;
        if (count <= 0) {
            current = source->tell();
            return count < 0 ? -1 : 0;
        }
    }
    return count;
}

int64 FStreamProxy::endTransfer(int64 result) {
    const int64 reached = source->tell();
    if (reached >= 0)
        current = reached;
    return result;
}

int64 FStreamProxy::readRaw(void* buffer, int64 count) {
    const int64 allowed = prepareTransfer(count);
    if (allowed <= 0)
        return allowed;
    return endTransfer(source->readRaw(buffer, allowed));
}

int64 FStreamProxy::writeRaw(const void* buffer, int64 count) {
    const int64 allowed = prepareTransfer(count);
    if (allowed <= 0)
        return allowed;
    return endTransfer(source->writeRaw(buffer, allowed));
}

int64 FStreamProxy::seek(int64 offset, int32 mode) {
    if (!source)
        return -1;
    int64 target = start;
    if (mode == kSeekSet) {
        target = start + offset;
    } else if (mode == kSeekCurrent) {
        target = current + offset;
    } else if (mode == kSeekEnd) {
        if (length > 0) {
            target = start + length + offset;
        } else {
            target = source->seek(offset, kSeekEnd);
            if (target < 0)
                return -1;
        }
    }
    if (target < start)
        target = start;
    if (length > 0 && target > start + length)
        target = start + length;
    current = target;
    return tell();
}

int64 FStreamProxy::tell() { return source ? current - start : -1; }
