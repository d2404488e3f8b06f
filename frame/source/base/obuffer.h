// Orvanta::Buffer, the plain growable byte buffer: a block of memory with an
// allocated size, a fill position up to which it holds data, and a grow step
// for appends. Bytes beyond the fill position are allocated but not in use.
//
// Memory comes from the C allocator. When memory runs out, an operation
// answers false (or leaves size 0 in a constructor) and keeps what the buffer
// held. A buffer is used by one thread at a time.
#pragma once

#include "base/ftypes.h"

#include <cstddef>

namespace Orvanta {

class String;

class Buffer {
public:
    static constexpr uint32 kDefaultDelta = 4096;

    Buffer() = default;
    explicit Buffer(uint32 size);
    Buffer(uint32 size, uint8 value);
    // size bytes copied from data; fill 0.
    Buffer(const void* data, uint32 size);
    Buffer(const Buffer& other);
    ~Buffer();

    // Copies the other's bytes, fill and delta; unchanged when memory runs out.
    Buffer& operator=(const Buffer& other);
    // Takes over the other's memory, size and fill; the other keeps only its delta.
    void take(Buffer& other);
    // Same size and the same bytes over the whole allocation.
    bool operator==(const Buffer& other) const;

    uint8* getData() const { return data; }
    uint32 getSize() const { return size; }
    uint32 getFillSize() const { return fillSize; }
    uint32 getDelta() const { return delta; }

    // Reallocates to exactly n bytes (none for 0) and cuts the fill down to
    // it. False when memory runs out; the old block is then kept.
    bool setSize(uint32 n);
    // setSize when the buffer is smaller than n.
    bool grow(uint32 n);
    // setSize, then value in every byte (whole) or in the bytes added.
    bool setSizeAndFill(uint32 n, uint8 value, bool whole);
    void fill(uint8 value);
    // value in the bytes from the fill position to the end.
    void fillRemainder(uint8 value);
    // False (unchanged) beyond the size.
    bool setFillSize(uint32 position);
    void resetFill() { fillSize = 0; }

    // Appends at the fill position, growing by at least count + delta when full.
    // False for null bytes, a negative count or when memory runs out.
    bool put(const void* bytes, int32 count);
    // Grows by delta when full; false when the byte could not be stored.
    bool putByte(uint8 value);
    // The text with its terminating zero (one zero byte for a string without text).
    bool appendString(const String& string);
    // The text without its zero; false for null.
    bool appendText(const char* text);

    // Each grows by the inserted length, moves every allocated byte up and
    // advances the fill; false (unchanged) when the buffer cannot grow.
    bool insertFront(uint32 count, bool zero);
    bool prependByte(uint8 value);
    // False also for an empty text.
    bool prependText(const char* text);

    // The byte at index; out of range, a spare byte of the calling thread, set
    // to 0 on each such access (what is written to it is lost).
    uint8& at(uint32 index);

private:
    bool append(const void* bytes, size_t count);
    bool growFront(size_t count);

    uint8* data = nullptr;
    uint32 size = 0;
    uint32 fillSize = 0;
    uint32 delta = kDefaultDelta;
};

}  // namespace Orvanta
