// FStreamCounter, a stream that stores nothing and only counts: it measures
// how many bytes data will take before the data is written for real (object
// archives sizing their records, the compression estimate). Writes move the
// position and raise the size; reads find nothing.
#pragma once

#include "storage/fstream.h"

class FStreamCounter : public FStream {
    CM_DECLARE_CLASS(FStreamCounter, FStream)

public:
    FStreamCounter() = default;

    // The highest position reached.
    int64 getSize() const { return size; }

    // Starts a new measurement: size and position 0.
    void rewind() override;

    // Counts the bytes without looking at them (buffer may be null); 0 for a
    // count of 0 or less, -1 when the position would overflow.
    int64 writeRaw(const void* buffer, int64 count) override;
    int64 readRaw(void* buffer, int64 count) override;
    // Mode 2 counts offset backwards from the end. A position below 0 becomes
    // 0, one beyond the size raises the size; -1 for an unknown mode.
    int64 seek(int64 offset, int32 mode) override;
    int64 tell() override { return position; }
    using FStream::seek;
    using FStream::tell;

private:
    // Moves to target, clamped at 0, raising the size when it lies beyond.
    int64 moveTo(int64 target);

    int64 size = 0;
    int64 position = 0;
};
