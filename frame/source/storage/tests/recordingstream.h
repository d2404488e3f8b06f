// A stream for tests of streams that sit on another: it holds its bytes in
// memory and records how it is used (reads, seeks and each write with its
// position), and can be told to fail its writes.
#pragma once

#include "storage/fmemorystream.h"

#include <vector>

class RecordingStream : public FStream {
public:
    struct Write {
        int64 position;
        int64 count;
        bool operator==(const Write&) const = default;
    };

    // size bytes, each the low byte of its position.
    explicit RecordingStream(int64 size = 0) {
        for (int64 at = 0; at < size; ++at) memory.writeUInt8(uint8(at));
        memory.rewind();
    }

    int64 readRaw(void* buffer, int64 count) override {
        ++reads;
        return memory.readRaw(buffer, count);
    }
    int64 writeRaw(const void* buffer, int64 count) override {
        if (writesFail) return -1;
        writes.push_back({memory.tell(), count});
        return memory.writeRaw(buffer, count);
    }
    int64 seek(int64 offset, int32 mode) override {
        ++seeks;
        return memory.seek(offset, mode);
    }
    int64 tell() override { return memory.tell(); }
    void rewind() override { memory.rewind(); }
    using FStream::seek;
    using FStream::tell;

    uint8 byteAt(int64 at) const { return uint8(memory.getData()[at]); }

    FMemoryStream memory;
    int32 reads = 0;
    int32 seeks = 0;
    std::vector<Write> writes;
    bool writesFail = false;
};
