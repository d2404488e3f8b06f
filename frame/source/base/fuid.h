// 16-byte class and interface identifiers. An identifier is four 32-bit words,
// each stored most significant byte first, so its bytes read the same on every
// machine and in every stored file. Equality is byte by byte.
#pragma once

#include "base/ftypes.h"

#include <cstring>

namespace Orvanta {

// The raw form that crosses interfaces and plug-in boundaries.
using TUID = uint8[16];

class FUID {
public:
    static constexpr int32 kSize = 16;

    constexpr FUID() = default;

    constexpr FUID(uint32 word1, uint32 word2, uint32 word3, uint32 word4) {
        setWord(0, word1);
        setWord(1, word2);
        setWord(2, word3);
        setWord(3, word4);
    }

    explicit FUID(const TUID bytes) { std::memcpy(data, bytes, kSize); }

    // Word 0..3, read most significant byte first.
    constexpr uint32 getWord(int32 index) const {
        const uint8* p = data + index * 4;
        return (uint32(p[0]) << 24) | (uint32(p[1]) << 16) | (uint32(p[2]) << 8) | uint32(p[3]);
    }

    const TUID& toTUID() const { return data; }

    // True when the 16 bytes at the given address equal this identifier; false for null.
    bool matches(const uint8* bytes) const { return bytes && std::memcmp(data, bytes, kSize) == 0; }

    constexpr bool operator==(const FUID&) const = default;

private:
    constexpr void setWord(int32 index, uint32 word) {
        uint8* p = data + index * 4;
        p[0] = uint8(word >> 24);
        p[1] = uint8(word >> 16);
        p[2] = uint8(word >> 8);
        p[3] = uint8(word);
    }

    uint8 data[kSize] = {};
};

// The root interface (the well-known identifier of the component object model).
inline constexpr FUID kFUnknownIID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

// Answered by every CmObject with the object itself, without a reference.
inline constexpr FUID kCmObjectIID{};

}  // namespace Orvanta
