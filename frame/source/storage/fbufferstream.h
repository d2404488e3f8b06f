// FBufferStream, a small stream over a CmBuffer: it reads and writes the
// buffer's memory and uses the buffer's fill mark as its position. Writes
// append at the fill mark and grow the buffer; reads run up to the end of the
// allocation, not of the bytes written, and a read at the end moves back to
// the start. The stream takes no reference: the buffer must outlive it.
#pragma once

#include "storage/fstream.h"

class CmBuffer;

class FBufferStream : public FStream {
    CM_DECLARE_CLASS(FBufferStream, FStream)

public:
    // Made by class name it has no buffer: nothing moves and the position is 0.
    FBufferStream() = default;
    explicit FBufferStream(CmBuffer* buffer) : buffer(buffer) {}

    CmBuffer* getBuffer() const { return buffer; }

    // The fill mark becomes 0.
    void rewind() override;

    int64 readRaw(void* bytes, int64 count) override;
    // Appends at the fill mark; 0 when the buffer cannot take the bytes.
    int64 writeRaw(const void* bytes, int64 count) override;
    // Modes 0 and 1 grow the allocation to the target first; mode 2 counts
    // back from the end of the allocation. A target below 0 or beyond what a
    // buffer holds, or an unknown mode, changes nothing. Answers the fill mark.
    int64 seek(int64 offset, int32 mode) override;
    int64 tell() override;
    using FStream::seek;
    using FStream::tell;

private:
    CmBuffer* buffer = nullptr;
};
