// FMemoryStream, the scratch stream of the system: a stream over a block of
// memory it owns, growing in steps of 4096 bytes as bytes are written. A failed
// growth sets a sticky error flag (isGood turns false) and keeps the data.
#pragma once

#include "storage/fstream.h"

class FMemoryStream : public FStream {
    CM_DECLARE_CLASS(FMemoryStream, FStream)

public:
    static constexpr int64 kGrowStep = 4096;

    FMemoryStream() = default;
    // The other's bytes in memory of its own, positioned at their end.
    FMemoryStream(const FMemoryStream& other);
    FMemoryStream& operator=(const FMemoryStream&) = delete;
    ~FMemoryStream() override;

    // The bytes; null when the stream holds no memory.
    char* getData() const { return data; }
    int64 getSize() const { return size; }
    int64 getCapacity() const { return capacity; }
    // Cuts the memory to exactly the size (frees it at size 0); false when the
    // smaller block cannot be had, which leaves the memory as it was.
    bool shrinkToSize();

    void rewind() override { position = 0; }
    bool isGood() const override { return !error; }

    // Reads and writes at a position below 0 move nothing; a write beyond the
    // end fills the gap with zeros.
    int64 readRaw(void* buffer, int64 count) override;
    int64 writeRaw(const void* buffer, int64 count) override;
    // Positions are not clamped, except that mode 2 never moves beyond the end.
    int64 seek(int64 offset, int32 mode) override;
    int64 tell() override { return position; }

private:
    bool reserve(int64 end);

    char* data = nullptr;
    int64 capacity = 0;
    int64 size = 0;
    int64 position = 0;
    bool error = false;
};
