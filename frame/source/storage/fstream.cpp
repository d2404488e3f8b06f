// FStream: the shared operations of every stream, built on the raw ones.
//
// A counted text's count comes from outside data, so it is never trusted for
// an allocation: a seekable stream must still hold that many bytes, and any
// other stream gets its block grown only as the bytes arrive. Copies write
// only what was read and report a short read or write as a failure.
#include "storage/fstream.h"

#include "base/cmbuffer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

CM_DEFINE_ABSTRACT_CLASS(FStream)

namespace {

// Step by which a text from a stream of unknown length grows.
constexpr int64 kUnboundedReadStep = 65536;

bool isLineEnd(int8 byte) { return byte == '\r' || byte == '\n'; }

}  // namespace

FStream::FStream(const FStream& other)
    : CmObject(other), Orvanta::FStreamer(other), fileType(other.fileType) {}

tresult FStream::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IBStream::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IBStream*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

void FStream::flush() {}

bool FStream::isGood() const { return true; }

FStream* FStream::setProgressHook(UProgressHook*) { return this; }

// ---- copies and comparison -------------------------------------------------------------

bool FStream::copyWhole(FStream& source, FStream& destination) {
    if (source.tell() != 0)
        source.rewind();
    char block[kBlockSize];
    for (;;) {
        int64 got = source.readRaw(block, kBlockSize);
        if (got < 0)
            return false;
        if (got > 0 && destination.writeRaw(block, got) != got)
            return false;
        if (got < kBlockSize)
            return true;
    }
}

bool FStream::copyTo(FStream& destination) { return copyWhole(*this, destination); }

bool FStream::copyAllFrom(FStream& source) { return copyWhole(source, *this); }

bool FStream::copyBytesFrom(FStream& source, uint32 count) {
    char block[kBlockSize];
    int64 remaining = count;
    while (remaining > 0) {
        int64 wanted = std::min<int64>(remaining, kBlockSize);
        int64 got = source.readRaw(block, wanted);
        if (got > 0 && writeRaw(block, got) != got)
            return false;
        if (got != wanted)
            return false;
        remaining -= got;
    }
    return true;
}

bool FStream::compareContents(FStream& a, FStream& b) {
    if (&a == &b)
        return true;
    for (FStream* stream : {&a, &b}) {
        if (stream->tell() != 0)
            stream->rewind();
    }
    char blockA[kBlockSize];
    char blockB[kBlockSize];
    for (;;) {
        int64 gotA = std::max<int64>(a.readRaw(blockA, kBlockSize), 0);
        int64 gotB = std::max<int64>(b.readRaw(blockB, kBlockSize), 0);
        if (gotA != gotB || std::memcmp(blockA, blockB, size_t(gotA)) != 0)
            return false;
        if (gotA < kBlockSize)
            return true;
    }
}

// ---- texts -----------------------------------------------------------------------------

int32 FStream::writeString(const char* text, bool withTerminator) {
    if (!text)
        return 0;
    size_t size = std::strlen(text) + (withTerminator ? 1 : 0);
    if (size > size_t(INT32_MAX))
        return 0;
    return int32(writeRaw(text, int64(size)));
}

int32 FStream::countedStringSize(const char* text) { return int32(sizeof(int32) + (text ? std::strlen(text) + 1 : 0)); }

bool FStream::writeCountedString(const char* text) {
    size_t count = text ? std::strlen(text) + 1 : 0;
    if (count > size_t(INT32_MAX))
        return false;
    if (!writeInt32(int32(count)))
        return false;
    return count == 0 || writeRaw(text, int64(count)) == int64(count);
}

char* FStream::readCountedString() {
    int32 count = 0;
    if (!readInt32(count) || count < 1)
        return nullptr;
    int64 left = bytesLeft();
    if (left >= 0 && count > left)
        return nullptr;
    return readCountedBytes(count);
}

char* FStream::readCountedBytes(int32 count) {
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

int64 FStream::readLine(char* buffer, int64 maxSize) {
    if (!buffer || maxSize <= 0)
        return 0;
    int64 stored = 0;
    while (stored < maxSize) {
        char byte = 0;
        if (readRaw(&byte, 1) != 1)
            break;
        buffer[stored++] = byte;
        if (byte == '\n' || byte == 0)
            break;
    }
    if (stored >= 2 && buffer[stored - 1] == '\n' && buffer[stored - 2] == '\r')
        buffer[stored - 2] = 0;
    if (stored < maxSize) {
        buffer[stored] = 0;
    } else {
        // The buffer is full: the last byte read makes room for the zero and
        // goes back to the stream, unless it ended the line.
        char& last = buffer[stored - 1];
        if (last != '\n' && last != 0)
            seek(-1, kSeekCurrent);
        last = 0;
    }
    return int64(strnlen(buffer, size_t(maxSize)));
}

bool FStream::readTextLine(CmBuffer& line, bool trim) {
    int64 position = tell();
    int8 byte = 0;
    if (position < 0 || !readInt8(byte))
        return false;
    int64 first = -1;
    int64 last = -1;
    for (;;) {
        ++position;
        if (isLineEnd(byte)) {
            while (readInt8(byte) && isLineEnd(byte)) ++position;
            break;
        }
        if (!trim || (byte != ' ' && byte != '\t')) {
            if (first < 0)
                first = position - 1;
            last = position - 1;
        }
        if (!readInt8(byte))
            break;
    }
    return readRange(line, first, first < 0 ? 0 : last - first + 1) && seek(position, kSeekSet) == position;
}

bool FStream::readRange(CmBuffer& line, int64 first, int64 length) {
    Orvanta::Buffer& bytes = line.getBuffer();
    bytes.resetFill();
    if (length >= int64(UINT32_MAX) || !bytes.grow(uint32(length + 1)))
        return false;
    if (length > 0 && (seek(first, kSeekSet) != first || readRaw(bytes.getData(), length) != length))
        return false;
    bytes.getData()[length] = 0;
    return bytes.setFillSize(uint32(length));
}

// ---- the interface part ----------------------------------------------------------------

tresult FStream::read(void* buffer, int32 count, int32* countRead) {
    int64 got = readRaw(buffer, count);
    if (got <= 0)
        return kResultFalse;
    if (countRead)
        *countRead = int32(got);
    return kResultOk;
}

tresult FStream::write(const void* buffer, int32 count, int32* countWritten) {
    int64 put = writeRaw(buffer, count);
    if (put < 0 || put < count)
        return kResultFalse;
    if (countWritten)
        *countWritten = int32(put);
    return kResultOk;
}

tresult FStream::seek(int64 position, int32 mode, int64* newPosition) {
    if (mode != kSeekCurrent && mode != kSeekEnd)
        mode = kSeekSet;
    int64 reached = seek(position, mode);
    if (newPosition)
        *newPosition = reached;
    return reached < 0 ? kResultFalse : kResultOk;
}

tresult FStream::tell(int64* position) {
    if (!position)
        return Orvanta::IBStream::kInvalidArgument;
    *position = tell();
    return kResultOk;
}
