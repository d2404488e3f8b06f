// Hand-made WAVE files for the tests: chunks put together byte by byte, so
// that headers can lie in every way a damaged file does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace WaveBytes {

inline std::string le16(uint32_t value) { return {char(value), char(value >> 8)}; }
inline std::string le32(uint32_t value) { return le16(value & 0xFFFF) + le16(value >> 16); }

// A chunk; padded adds the RIFF pad byte after an odd payload.
inline std::string chunk(const std::string& id, const std::string& payload, bool padded = false) {
    std::string out = id + le32(uint32_t(payload.size())) + payload;
    if (padded && (payload.size() & 1)) out.push_back('\0');
    return out;
}

// A chunk whose size field says claimed, whatever it holds.
inline std::string lyingChunk(const std::string& id, uint32_t claimed, const std::string& payload) {
    return id + le32(claimed) + payload;
}

inline std::string fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign = 0) {
    if (blockAlign == 0) blockAlign = uint16_t((bits + 7) / 8 * channels);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign) + le16(bits);
}

inline std::string extensibleFmt(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t mask) {
    static const char tail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
    return fmt(0xFFFE, channels, rate, bits) + le16(22) + le16(bits) + le32(mask) + le16(1) + std::string(tail, 14);
}

inline std::string acid(uint32_t flags, uint16_t rootNote, uint32_t beats, uint16_t denominator, uint16_t numerator,
                        float tempo) {
    std::string tempoBytes(4, '\0');
    std::memcpy(tempoBytes.data(), &tempo, 4);
    return le32(flags) + le16(rootNote) + le16(0) + le32(0) + le32(beats) + le16(denominator) + le16(numerator) +
           tempoBytes;
}

// "RIFF" with the right size, "WAVE", then the chunks.
inline std::string riff(const std::string& chunks) { return "RIFF" + le32(uint32_t(chunks.size() + 4)) + "WAVE" + chunks; }

inline uint32_t read32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
}

inline uint16_t read16(const std::string& bytes, size_t at) {
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

// What a command prints, for the independent readers.
inline std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, got);
    return out;
}

}  // namespace WaveBytes
