// FBufferedStream: the block cache, its write-back of written stretches, and
// positions counted in the source's positions.
#include "storage/fbufferedstream.h"

#include "services/uprogresshook.h"
#include "storage/fbufferpool.h"

#include <algorithm>
#include <cstring>

CM_DEFINE_CLASS(FBufferedStream)

FBufferedStream::FBufferedStream(FStream* source, uint32 blockSize, bool writeMode, FBufferPool* pool)
    : writeMode(writeMode), pool(pool) {
    takeBlockMemory(blockSize);
    setSource(source);
}

FBufferedStream::FBufferedStream(const FBufferedStream& other)
    : FStream(other), writeMode(other.writeMode), progressHook(other.progressHook) {
    takeBlockMemory(other.blockSize);
    setSource(other.source);
    moveTo(other.position);
}

void FBufferedStream::takeBlockMemory(uint32 size) {
    if (pool) {
        pool->take(&block, size);
    } else {
        block.getBuffer().setSize(size);
    }
    // Without the memory the stream passes everything through.
    blockSize = block.getBuffer().getSize() >= size ? size : 0;
}

FBufferedStream::~FBufferedStream() {
    setSource(nullptr);
    if (pool) pool->giveBack(&block);
}

void FBufferedStream::setSource(FStream* newSource) {
    writeBack();
    if (newSource) newSource->addRef();
    if (source) source->release();
    source = newSource;
    blockLoaded = false;
    if (!source) return;
    byteOrder = source->byteOrder;
    position = std::max<int64>(source->tell(), 0);
    blockIndex = blockOf(position);
}

void FBufferedStream::rewind() { seek(0, kSeekSet); }

void FBufferedStream::flush() { writeBack(); }

bool FBufferedStream::isGood() const { return !failed && (!source || source->isGood()); }

FStream* FBufferedStream::setProgressHook(UProgressHook* hook) {
    progressHook = hook;
    return this;
}

bool FBufferedStream::isCancelled() const { return progressHook && progressHook->isCancelled(); }

int64 FBufferedStream::blockOf(int64 at) const { return blockSize ? at / blockSize : 0; }

// ---- reading -----------------------------------------------------------------------

int64 FBufferedStream::readRaw(void* buffer, int64 count) {
    if (isCancelled()) return -1;
    if (!source || count <= 0) return 0;
    if (writeMode || count > blockSize) return readDirect(buffer, count);
    return readCached(static_cast<uint8*>(buffer), count);
}

int64 FBufferedStream::readDirect(void* buffer, int64 count) {
    // What was written must be in the source before it is read back.
    if (!writeBack() || source->seek(position, kSeekSet) != position) return -1;
    const int64 got = source->readRaw(buffer, count);
    if (got > 0) moveTo(position + got);
    return got;
}

int64 FBufferedStream::readCached(uint8* buffer, int64 count) {
    int64 copied = 0;
    while (copied < count) {
        const int64 index = blockOf(position);
        if ((!blockLoaded || index != blockIndex) && !loadBlock(index)) break;
        const uint32 offset = uint32(position % blockSize);
        const uint32 filled = block.getBuffer().getFillSize();
        if (offset >= filled) break;
        const int64 piece = std::min<int64>(filled - offset, count - copied);
        std::memcpy(buffer + copied, block.getBuffer().getData() + offset, size_t(piece));
        copied += piece;
        moveTo(position + piece);
    }
    return copied;
}

bool FBufferedStream::loadBlock(int64 index) {
    Orvanta::Buffer& memory = block.getBuffer();
    const int64 start = index * blockSize;
    memory.resetFill();
    blockIndex = index;
    blockLoaded = false;
    if (source->seek(start, kSeekSet) != start) return false;
    const int64 got = source->readRaw(memory.getData(), blockSize);
    if (got < 0) return false;
    memory.setFillSize(uint32(got));
    blockLoaded = true;
    return true;
}

// ---- writing -----------------------------------------------------------------------

int64 FBufferedStream::writeRaw(const void* buffer, int64 count) {
    if (isCancelled() || !writeMode) return -1;
    if (!source || count <= 0) return 0;
    if (count > blockSize) return writeDirect(buffer, count);
    const auto* bytes = static_cast<const uint8*>(buffer);
    int64 taken = 0;
    while (taken < count) {
        const uint32 offset = uint32(position % blockSize);
        const uint32 piece = uint32(std::min<int64>(blockSize - offset, count - taken));
        std::memcpy(block.getBuffer().getData() + offset, bytes + taken, piece);
        markWritten(offset, offset + piece);
        taken += piece;
        if (!moveTo(position + piece)) return -1;
    }
    return count;
}

int64 FBufferedStream::writeDirect(const void* buffer, int64 count) {
    // Earlier small writes go first, so that they cannot land on top of this one later.
    if (!writeBack() || source->seek(position, kSeekSet) != position) return -1;
    const int64 put = source->writeRaw(buffer, count);
    if (put > 0) moveTo(position + put);
    return put;
}

void FBufferedStream::markWritten(uint32 start, uint32 end) {
    auto at = std::find_if(written.begin(), written.end(), [start](const Stretch& s) { return s.end >= start; });
    while (at != written.end() && at->start <= end) {
        start = std::min(start, at->start);
        end = std::max(end, at->end);
        at = written.erase(at);
    }
    written.insert(at, Stretch{start, end});
}

bool FBufferedStream::writeBack() {
    if (!writeMode || !source || written.empty()) return true;
    const int64 blockStart = blockIndex * int64(blockSize);
    bool good = true;
    for (const Stretch& stretch : written) {
        const int64 at = blockStart + stretch.start;
        const int64 length = stretch.end - stretch.start;
        good = good && source->seek(at, kSeekSet) == at &&
               source->writeRaw(block.getBuffer().getData() + stretch.start, length) == length;
    }
    written.clear();
    source->seek(position, kSeekSet);
    if (!good) failed = true;
    return good;
}

// ---- positions ---------------------------------------------------------------------

bool FBufferedStream::moveTo(int64 target) {
    position = target;
    const int64 index = blockOf(target);
    // In read mode the cached block stays for a later return.
    if (!writeMode || index == blockIndex) return true;
    const bool good = writeBack();
    blockIndex = index;
    return good;
}

int64 FBufferedStream::seek(int64 offset, int32 mode) {
    int64 target = -1;
    if (mode == kSeekSet) {
        target = offset;
    } else if (mode == kSeekCurrent) {
        target = position + offset;
    } else if (mode == kSeekEnd && source && writeBack()) {
        // The end is the source's; what was pending is written first.
        target = source->seek(offset, kSeekEnd);
    }
    if (target < 0) return -1;
    moveTo(target);
    if (progressHook) progressHook->setValue(int32(uint32(position)));
    return position;
}
