// Helpers for tests of stored forms: big-endian memory streams, their bytes,
// and the pieces records are made of (numbers, counted texts, the object
// frames of the test archive).
#pragma once

#include "storage/fmemorystream.h"
#include "storage/tests/testobjectarchive.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline Bytes operator+(Bytes left, const Bytes& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

inline Bytes bigEndian(uint64 value, int32 size) {
    Bytes bytes;
    for (int32 i = size - 1; i >= 0; --i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    return bytes;
}

inline Bytes int16Bytes(uint16 value) { return bigEndian(value, 2); }
inline Bytes int32Bytes(int32 value) { return bigEndian(uint32(value), 4); }
inline Bytes int64Bytes(int64 value) { return bigEndian(uint64(value), 8); }

// A counted text: int32 length with the zero, the bytes, the zero.
inline Bytes textBytes(const std::string& text) {
    Bytes bytes = int32Bytes(int32(text.size() + 1));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// How the test archive frames a new object before the object's own record.
inline Bytes objectFrame(const std::string& className) {
    return int32Bytes(TestObjectArchive::kNewObject) + textBytes(className);
}

// An empty big-endian memory stream; released with its owner.
inline std::unique_ptr<FMemoryStream, void (*)(FMemoryStream*)> bigEndianStream() {
    auto* stream = new FMemoryStream;
    stream->byteOrder = Orvanta::FStreamer::kBigEndian;
    return {stream, [](FMemoryStream* s) { s->release(); }};
}

inline auto streamHolding(const Bytes& bytes) {
    auto stream = bigEndianStream();
    stream->writeRaw(bytes.data(), int64(bytes.size()));
    stream->rewind();
    return stream;
}

inline Bytes bytesOf(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const unsigned char*>(stream.getData());
    return Bytes(data, data + stream.getSize());
}
