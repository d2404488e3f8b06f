// The typed reader and writer part of every stream. Each kind of stream
// supplies four raw operations; the typed operations here turn numbers into
// bytes in the stream's byte order on top of them. A stream takes the host's
// order when made; a format that must read the same everywhere sets byteOrder
// before it writes or reads.
#pragma once

#include "base/ftypes.h"
#include "storage/ibstream.h"

#include <bit>

namespace Orvanta {

class FStreamer {
public:
    static constexpr int16 kLittleEndian = 0;
    static constexpr int16 kBigEndian = 1;
    static constexpr int16 kHostByteOrder = std::endian::native == std::endian::big ? kBigEndian : kLittleEndian;

    static constexpr int32 kSeekSet = 0;
    static constexpr int32 kSeekCurrent = 1;
    static constexpr int32 kSeekEnd = 2;

    // Reads up to size bytes; answers the number read, 0 at the end, -1 on failure.
    virtual int64 readRaw(void* buffer, int64 size) = 0;
    // Writes size bytes; answers the number written, -1 on failure.
    virtual int64 writeRaw(const void* buffer, int64 size) = 0;
    // Moves by position from the start, the current position or the end (the
    // kSeek modes); answers the new position, -1 on failure.
    virtual int64 seek(int64 position, int32 mode) = 0;
    virtual int64 tell() = 0;

    // The bytes between the position and the end, for checking counts read
    // from outside data; -1 when the stream cannot seek.
    int64 bytesLeft();

    // Each answers true when all bytes of the value were moved. A short read
    // stores 0, except for the one-byte reads, which leave the value alone.
    bool writeInt8(int8 value);
    bool readInt8(int8& value);
    bool writeUInt8(uint8 value);
    bool readUInt8(uint8& value);
    bool writeInt16(int16 value);
    bool readInt16(int16& value);
    bool writeUInt16(uint16 value);
    bool readUInt16(uint16& value);
    bool writeInt32(int32 value);
    bool readInt32(int32& value);
    bool writeUInt32(uint32 value);
    bool readUInt32(uint32& value);
    bool writeInt64(int64 value);
    bool readInt64(int64& value);
    bool writeUInt64(uint64 value);
    bool readUInt64(uint64& value);
    // IEEE 754 bit patterns, reordered like integers of their width.
    bool writeFloat(float value);
    bool readFloat(float& value);
    bool writeDouble(double value);
    bool readDouble(double& value);
    // A 16-bit 0 or 1; any nonzero value reads as true.
    bool writeBool(bool value);
    bool readBool(bool& value);

    // Element by element, no count stored; a count below 1 moves nothing. A
    // write stops at the first element not fully written; a read stops at the
    // first element not fully read, which becomes 0, and leaves the rest.
    bool writeInt16Array(const int16* values, int32 count);
    bool readInt16Array(int16* values, int32 count);
    bool writeUInt16Array(const uint16* values, int32 count);
    bool readUInt16Array(uint16* values, int32 count);
    bool writeInt32Array(const int32* values, int32 count);
    bool readInt32Array(int32* values, int32 count);
    bool writeUInt32Array(const uint32* values, int32 count);
    bool readUInt32Array(uint32* values, int32 count);
    bool writeInt64Array(const int64* values, int32 count);
    bool readInt64Array(int64* values, int32 count);
    bool writeUInt64Array(const uint64* values, int32 count);
    bool readUInt64Array(uint64* values, int32 count);
    bool writeFloatArray(const float* values, int32 count);
    bool readFloatArray(float* values, int32 count);
    bool writeDoubleArray(const double* values, int32 count);
    bool readDoubleArray(double* values, int32 count);

    int16 byteOrder = kHostByteOrder;

protected:
    FStreamer() = default;
    FStreamer(const FStreamer&) = default;
    FStreamer& operator=(const FStreamer&) = default;
    // Streams are owned and deleted as the objects that contain this part.
    ~FStreamer() = default;

private:
    template <typename T>
    bool writeValue(T value);
    template <typename T>
    bool readValue(T& value);
    template <typename T>
    bool writeArray(const T* values, int32 count);
    template <typename T>
    bool readArray(T* values, int32 count);
};

// The streamer over a stream interface, for reading and writing streams that
// plug-ins hand over. It holds no reference: the interface must outlive it.
// The interface's result codes are not looked at; the counts tell.
class IBStreamer : public FStreamer {
public:
    explicit IBStreamer(IBStream* stream) : stream(stream) {}

    // Sizes beyond an int32 are cut to the largest int32.
    int64 readRaw(void* buffer, int64 size) override;
    int64 writeRaw(const void* buffer, int64 size) override;
    int64 seek(int64 position, int32 mode) override;
    int64 tell() override;

private:
    IBStream* stream;
};

}  // namespace Orvanta
