// Hand-made AIFF and AIFC files for the tests, chunk by chunk, big-endian.
#pragma once

#include "audiofiles/aifffilehandler.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace AiffBytes {

inline std::string be16(uint32_t value) { return {char(value >> 8), char(value)}; }
inline std::string be32(uint32_t value) { return be16(value >> 16) + be16(value & 0xFFFF); }

inline std::string extended(double value) {
    uint8 bytes[10];
    AIFFFileHandler::toExtended(value, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), 10);
}

// A chunk with its pad byte after an odd payload.
inline std::string chunk(const std::string& id, const std::string& payload) {
    std::string out = id + be32(uint32_t(payload.size())) + payload;
    if (payload.size() & 1) out.push_back('\0');
    return out;
}

inline std::string comm(int16_t channels, uint32_t frames, int16_t bits, double rate) {
    return be16(uint16_t(channels)) + be32(frames) + be16(uint16_t(bits)) + extended(rate);
}

inline std::string aifcComm(int16_t channels, uint32_t frames, int16_t bits, double rate, const std::string& type,
                            const std::string& name) {
    std::string counted = std::string(1, char(name.size())) + name;
    if (counted.size() & 1) counted.push_back('\0');
    return comm(channels, frames, bits, rate) + type + counted;
}

inline std::string ssnd(const std::string& frames, uint32_t offset = 0) {
    return be32(offset) + be32(0) + std::string(offset, '\0') + frames;
}

// Markers of (id, position), each with an empty name.
inline std::string mark(const std::vector<std::pair<int16_t, uint32_t>>& markers) {
    std::string out = be16(uint32_t(markers.size()));
    for (const auto& [id, position] : markers) out += be16(uint16_t(id)) + be32(position) + std::string(2, '\0');
    return out;
}

inline std::string inst(int16_t sustainBegin, int16_t sustainEnd, int16_t releaseBegin, int16_t releaseEnd) {
    return std::string("\x3c\x00\x00\x7f\x01\x7f", 6) + be16(0) + be16(1) + be16(uint16_t(sustainBegin)) +
           be16(uint16_t(sustainEnd)) + be16(1) + be16(uint16_t(releaseBegin)) + be16(uint16_t(releaseEnd));
}

// The APPL "REX " payload: slices of (start, end, reference time).
inline std::string rex(uint16_t version, uint32_t ppq, uint16_t count, const std::vector<std::array<int32_t, 3>>& slices) {
    std::string out = "REX " + be32(AIFFFileHandler::kRexMagic) + be16(version) + be32(0) + be16(count) +
                      be32(120000) + be32(ppq) + std::string(996, '\0');
    for (const auto& slice : slices)
        for (const int32_t value : slice) out += be32(uint32_t(value));
    return out;
}

inline std::string form(const char* type, const std::string& chunks) {
    return "FORM" + be32(uint32_t(chunks.size() + 4)) + type + chunks;
}

inline uint32_t read32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}

}  // namespace AiffBytes
