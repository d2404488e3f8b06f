// A stream for tests that cannot seek (like a pipe), reads from a given byte
// string (or fails every read when told to), records what is written, and
// answers isGood as the test sets it. Rewinding starts the input over.
#pragma once

#include "storage/fstream.h"

#include <algorithm>
#include <cstring>
#include <string>

class ScriptedStream : public FStream {
public:
    explicit ScriptedStream(std::string input = {}) : input(std::move(input)) {}

    int64 readRaw(void* buffer, int64 size) override {
        if (readsFail)
            return -1;
        int64 count = std::min<int64>(size, int64(input.size() - readPosition));
        if (count <= 0)
            return 0;
        std::memcpy(buffer, input.data() + readPosition, size_t(count));
        readPosition += size_t(count);
        return count;
    }
    int64 writeRaw(const void* buffer, int64 size) override {
        int64 count = std::min<int64>(size, writeLimit - int64(output.size()));
        if (count <= 0)
            return 0;
        output.append(static_cast<const char*>(buffer), size_t(count));
        return count;
    }
    int64 seek(int64, int32) override { return -1; }
    int64 tell() override { return int64(readPosition); }
    using FStream::seek;
    using FStream::tell;
    void rewind() override { readPosition = 0; }
    bool isGood() const override { return good; }

    std::string input;
    size_t readPosition = 0;
    std::string output;
    int64 writeLimit = INT64_MAX;
    bool readsFail = false;
    bool good = true;
};
