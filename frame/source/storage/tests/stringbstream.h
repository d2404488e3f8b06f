// A stream interface over a string for tests: reads, seeks and tells like a
// plug-in's stream would, and records the size of every read request.
#pragma once

#include "storage/ibstream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

class StringBStream : public Orvanta::IBStream {
public:
    explicit StringBStream(std::string bytes, size_t position = 0) : bytes(std::move(bytes)), position(position) {}

    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }

    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override {
        requests.push_back(numBytes);
        if (failReads) return kResultFalse;
        const size_t count = std::min(size_t(std::max(numBytes, 0)), bytes.size() - position);
        std::memcpy(buffer, bytes.data() + position, count);
        position += count;
        if (numBytesRead) *numBytesRead = int32(count);
        return kResultOk;
    }
    tresult write(const void*, int32, int32* numBytesWritten) override {
        if (numBytesWritten) *numBytesWritten = 0;
        return kResultFalse;
    }
    tresult seek(int64 pos, int32 mode, int64* result) override {
        const int64 origin = mode == kSeekSet ? 0 : mode == kSeekCur ? int64(position) : int64(bytes.size());
        position = size_t(std::clamp<int64>(origin + pos, 0, int64(bytes.size())));
        if (result) *result = int64(position);
        return kResultOk;
    }
    tresult tell(int64* pos) override {
        if (pos) *pos = int64(position);
        return kResultOk;
    }

    std::string bytes;
    size_t position = 0;
    std::vector<int32> requests;
    bool failReads = false;
};
