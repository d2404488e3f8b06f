// FStream. A counted text's count comes from outside data, so it is never
// trusted for an allocation: a seekable stream must still hold that many bytes,
// and any other stream gets its block grown only as the bytes arrive.
#include "storage/fstream.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

CM_DEFINE_ABSTRACT_CLASS(FStream)

namespace {

constexpr int64 kCopyBlockSize = 1024;
// Step by which a text from a stream of unknown length grows.
constexpr int64 kUnboundedReadStep = 65536;

}  // namespace

bool FStream::isGood() const { return true; }

int32 FStream::writeString(const char* text, bool withZero) {
    if (!text)
        return 0;
    size_t size = std::strlen(text) + (withZero ? 1 : 0);
    if (size > size_t(INT32_MAX))
        return 0;
    return int32(writeRaw(text, int64(size)));
}

bool FStream::writeCString(const char* text) {
    size_t count = text ? std::strlen(text) + 1 : 0;
    if (count > size_t(INT32_MAX))
        return false;
    if (!writeInt32(int32(count)))
        return false;
    return count == 0 || writeRaw(text, int64(count)) == int64(count);
}

char* FStream::readCString() {
    int32 count = 0;
    if (!readInt32(count) || count < 1)
        return nullptr;
    int64 left = bytesLeft();
    if (left >= 0 && count > left)
        return nullptr;
    return readCStringBytes(count);
}

char* FStream::readCStringBytes(int32 count) {
    char* text = nullptr;
    int64 got = 0;
    while (got < count) {
        int64 step = std::min<int64>(count - got, kUnboundedReadStep);
        auto* grown = static_cast<char*>(std::realloc(text, size_t(got + step)));
        if (!grown || readRaw(grown + got, step) != step) {
            std::free(grown ? grown : text);
            return nullptr;
        }
        text = grown;
        got += step;
    }
    // A damaged file may lack the zero; callers rely on one.
    text[count - 1] = 0;
    return text;
}

bool FStream::copyFrom(FStream& source, uint32 count) {
    char block[kCopyBlockSize];
    int64 remaining = count;
    while (remaining > 0) {
        int64 wanted = std::min(remaining, kCopyBlockSize);
        int64 got = source.readRaw(block, wanted);
        if (got > 0 && writeRaw(block, got) != got)
            return false;
        if (got != wanted)
            return false;
        remaining -= got;
    }
    return true;
}
