// Sizes are uint32; every sum that could pass 4 GiB is formed in 64 bits and
// refused when it does, so that the buffer never under-allocates.
#include "base/obuffer.h"

#include "base/orvantastring.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Orvanta {
namespace {

constexpr uint64 kMaxSize = UINT32_MAX;

}  // namespace

Buffer::Buffer(uint32 n) { setSize(n); }

Buffer::Buffer(uint32 n, uint8 value) {
    if (setSize(n)) fill(value);
}

Buffer::Buffer(const void* bytes, uint32 n) {
    if (setSize(n) && bytes && size > 0) std::memcpy(data, bytes, size);
}

Buffer::Buffer(const Buffer& other) : delta(other.delta) {
    if (!setSize(other.size)) return;
    if (size > 0) std::memcpy(data, other.data, size);
    fillSize = other.fillSize;
}

Buffer::~Buffer() { std::free(data); }

Buffer& Buffer::operator=(const Buffer& other) {
    if (this == &other || !setSize(other.size)) return *this;
    if (size > 0) std::memcpy(data, other.data, size);
    fillSize = other.fillSize;
    delta = other.delta;
    return *this;
}

void Buffer::take(Buffer& other) {
    if (this == &other) return;
    std::free(data);
    data = other.data;
    size = other.size;
    fillSize = other.fillSize;
    other.data = nullptr;
    other.size = other.fillSize = 0;
}

bool Buffer::operator==(const Buffer& other) const {
    if (this == &other) return true;
    return size == other.size && (size == 0 || std::memcmp(data, other.data, size) == 0);
}

bool Buffer::setSize(uint32 n) {
    if (n == size) return true;
    if (n == 0) {
        std::free(data);
        data = nullptr;
        size = fillSize = 0;
        return true;
    }
    void* block = std::realloc(data, n);
    if (!block) return false;
    data = static_cast<uint8*>(block);
    size = n;
    fillSize = std::min(fillSize, n);
    return true;
}

bool Buffer::grow(uint32 n) { return n <= size || setSize(n); }

bool Buffer::setSizeAndFill(uint32 n, uint8 value, bool whole) {
    const uint32 old = size;
    if (!setSize(n)) return false;
    if (whole)
        fill(value);
    else if (size > old)
        std::memset(data + old, value, size - old);
    return true;
}

void Buffer::fill(uint8 value) {
    if (size > 0) std::memset(data, value, size);
}

void Buffer::fillRemainder(uint8 value) {
    if (size > fillSize) std::memset(data + fillSize, value, size - fillSize);
}

bool Buffer::setFillSize(uint32 position) {
    if (position > size) return false;
    fillSize = position;
    return true;
}

bool Buffer::append(const void* bytes, size_t count) {
    if (count == 0) return true;
    const uint64 needed = uint64(fillSize) + count;
    if (needed > kMaxSize) return false;
    if (needed > size) {
        const uint64 grown = uint64(size) + count + delta;
        if (!setSize(uint32(grown <= kMaxSize ? grown : needed))) return false;
    }
    std::memcpy(data + fillSize, bytes, count);
    fillSize = uint32(needed);
    return true;
}

bool Buffer::put(const void* bytes, int32 count) {
    return bytes && count >= 0 && append(bytes, size_t(count));
}

bool Buffer::putByte(uint8 value) {
    if (fillSize == size) {
        const uint64 grown = uint64(fillSize) + delta;
        if (grown > kMaxSize || !setSize(uint32(grown))) return false;
    }
    data[fillSize++] = value;
    return true;
}

bool Buffer::appendString(const String& string) {
    return append(string.text(), size_t(string.length()) + 1);
}

bool Buffer::appendText(const char* text) { return text && append(text, std::strlen(text)); }

bool Buffer::growFront(size_t count) {
    if (count == 0) return true;
    const uint32 old = size;
    if (uint64(old) + count > kMaxSize || !setSize(uint32(old + count))) return false;
    std::memmove(data + count, data, old);
    fillSize += uint32(count);
    return true;
}

bool Buffer::insertFront(uint32 count, bool zero) {
    if (!growFront(count)) return false;
    if (zero && count > 0) std::memset(data, 0, count);
    return true;
}

bool Buffer::prependByte(uint8 value) {
    if (!growFront(1)) return false;
    data[0] = value;
    return true;
}

bool Buffer::prependText(const char* text) {
    if (!text || !*text) return false;
    const size_t n = std::strlen(text);
    if (!growFront(n)) return false;
    std::memcpy(data, text, n);
    return true;
}

uint8& Buffer::at(uint32 index) {
    if (index < size) return data[index];
    // One per thread, so that stray writes from two threads do not race.
    thread_local uint8 spare;
    spare = 0;
    return spare;
}

}  // namespace Orvanta
