// Orvanta::FStreamer: byte-order conversion is a plain reversal of the value's
// bytes when the stream's order differs from the host's.
#include "storage/fstreamer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Orvanta {

int64 FStreamer::bytesLeft() {
    int64 position = tell();
    if (position < 0)
        return -1;
    int64 end = seek(0, kSeekEnd);
    if (end < 0 || seek(position, kSeekSet) != position)
        return -1;
    return std::max<int64>(end - position, 0);
}

template <typename T>
bool FStreamer::writeValue(T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if (byteOrder != kHostByteOrder)
        std::reverse(bytes, bytes + sizeof(T));
    return writeRaw(bytes, sizeof(T)) == int64(sizeof(T));
}

template <typename T>
bool FStreamer::readValue(T& value) {
    unsigned char bytes[sizeof(T)];
    if (readRaw(bytes, sizeof(T)) != int64(sizeof(T))) {
        if constexpr (sizeof(T) > 1)
            value = 0;
        return false;
    }
    if (byteOrder != kHostByteOrder)
        std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return true;
}

template <typename T>
bool FStreamer::writeArray(const T* values, int32 count) {
    for (int32 i = 0; i < count; ++i) {
        if (!writeValue(values[i]))
            return false;
    }
    return true;
}

template <typename T>
bool FStreamer::readArray(T* values, int32 count) {
    for (int32 i = 0; i < count; ++i) {
        if (!readValue(values[i]))
            return false;
    }
    return true;
}

bool FStreamer::writeInt8(int8 value) { return writeValue(value); }
bool FStreamer::readInt8(int8& value) { return readValue(value); }
bool FStreamer::writeUInt8(uint8 value) { return writeValue(value); }
bool FStreamer::readUInt8(uint8& value) { return readValue(value); }
bool FStreamer::writeInt16(int16 value) { return writeValue(value); }
bool FStreamer::readInt16(int16& value) { return readValue(value); }
bool FStreamer::writeUInt16(uint16 value) { return writeValue(value); }
bool FStreamer::readUInt16(uint16& value) { return readValue(value); }
bool FStreamer::writeInt32(int32 value) { return writeValue(value); }
bool FStreamer::readInt32(int32& value) { return readValue(value); }
bool FStreamer::writeUInt32(uint32 value) { return writeValue(value); }
bool FStreamer::readUInt32(uint32& value) { return readValue(value); }
bool FStreamer::writeInt64(int64 value) { return writeValue(value); }
bool FStreamer::readInt64(int64& value) { return readValue(value); }
bool FStreamer::writeUInt64(uint64 value) { return writeValue(value); }
bool FStreamer::readUInt64(uint64& value) { return readValue(value); }
bool FStreamer::writeFloat(float value) { return writeValue(value); }
bool FStreamer::readFloat(float& value) { return readValue(value); }
bool FStreamer::writeDouble(double value) { return writeValue(value); }
bool FStreamer::readDouble(double& value) { return readValue(value); }

bool FStreamer::writeBool(bool value) { return writeValue(int16(value ? 1 : 0)); }

bool FStreamer::readBool(bool& value) {
    int16 stored = 0;
    bool complete = readValue(stored);
    value = stored != 0;
    return complete;
}

bool FStreamer::writeInt16Array(const int16* values, int32 count) { return writeArray(values, count); }
bool FStreamer::readInt16Array(int16* values, int32 count) { return readArray(values, count); }
bool FStreamer::writeUInt16Array(const uint16* values, int32 count) { return writeArray(values, count); }
bool FStreamer::readUInt16Array(uint16* values, int32 count) { return readArray(values, count); }
bool FStreamer::writeInt32Array(const int32* values, int32 count) { return writeArray(values, count); }
bool FStreamer::readInt32Array(int32* values, int32 count) { return readArray(values, count); }
bool FStreamer::writeUInt32Array(const uint32* values, int32 count) { return writeArray(values, count); }
bool FStreamer::readUInt32Array(uint32* values, int32 count) { return readArray(values, count); }
bool FStreamer::writeInt64Array(const int64* values, int32 count) { return writeArray(values, count); }
bool FStreamer::readInt64Array(int64* values, int32 count) { return readArray(values, count); }
bool FStreamer::writeUInt64Array(const uint64* values, int32 count) { return writeArray(values, count); }
bool FStreamer::readUInt64Array(uint64* values, int32 count) { return readArray(values, count); }
bool FStreamer::writeFloatArray(const float* values, int32 count) { return writeArray(values, count); }
bool FStreamer::readFloatArray(float* values, int32 count) { return readArray(values, count); }
bool FStreamer::writeDoubleArray(const double* values, int32 count) { return writeArray(values, count); }
bool FStreamer::readDoubleArray(double* values, int32 count) { return readArray(values, count); }

// ---- IBStreamer -------------------------------------------------------------------

namespace {

int32 interfaceSize(int64 size) { return int32(std::clamp<int64>(size, 0, INT32_MAX)); }

}  // namespace

int64 IBStreamer::readRaw(void* buffer, int64 size) {
    int32 count = 0;
    if (stream) stream->read(buffer, interfaceSize(size), &count);
    return count;
}

int64 IBStreamer::writeRaw(const void* buffer, int64 size) {
    int32 count = 0;
    if (stream) stream->write(buffer, interfaceSize(size), &count);
    return count;
}

int64 IBStreamer::seek(int64 position, int32 mode) {
    int64 result = -1;
    if (stream) stream->seek(position, mode, &result);
    return result;
}

int64 IBStreamer::tell() {
    int64 position = 0;
    if (stream) stream->tell(&position);
    return position;
}

}  // namespace Orvanta
