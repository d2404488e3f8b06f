// 16-byte class and interface identifiers. An identifier is four 32-bit words,
// each stored most significant byte first, so its bytes read the same on every
// machine and in every stored file. Equality is byte by byte; the all-zero
// identifier is "not valid".
//
// Text forms: toString gives 32 upper-case hexadecimal digits, bytes in order;
// print gives the four words in one of the declaration styles below.
#pragma once

#include "base/ftypes.h"

#include <cstring>
#include <string>

namespace Orvanta {

// The raw form that crosses interfaces and plug-in boundaries.
using TUID = uint8[16];

class FUID {
public:
    static constexpr int32 kSize = 16;
    // Buffer sizes for the text forms, terminating zero included.
    static constexpr int32 kStringSize = 33;
    static constexpr int32 kPrintSize = 78;

    // Styles of print.
    enum PrintStyle : int32 { kInlineUID = 0, kDeclareUID = 1, kFUID = 2, kClassIID = 3 };

    constexpr FUID() = default;

    constexpr FUID(uint32 word1, uint32 word2, uint32 word3, uint32 word4) {
        setWord(0, word1);
        setWord(1, word2);
        setWord(2, word3);
        setWord(3, word4);
    }

    // Copies 16 raw bytes; all zero for null.
    explicit FUID(const uint8* bytes) { assignBytes(bytes); }

    void assignBytes(const uint8* bytes) {
        if (bytes)
            std::memcpy(data, bytes, kSize);
        else
            std::memset(data, 0, kSize);
    }
    // Copies the 16 bytes out; nothing for null.
    void copyBytes(uint8* out) const {
        if (out) std::memcpy(out, data, kSize);
    }

    // [any-thread] A new random identifier; false, leaving this one unchanged,
    // when the system gives none.
    bool generate();

    bool isValid() const;

    // Word 0..3, read most significant byte first.
    constexpr uint32 getWord(int32 index) const {
        const uint8* p = data + index * 4;
        return (uint32(p[0]) << 24) | (uint32(p[1]) << 16) | (uint32(p[2]) << 8) | uint32(p[3]);
    }
    constexpr uint32 getLong1() const { return getWord(0); }
    constexpr uint32 getLong2() const { return getWord(1); }
    constexpr uint32 getLong3() const { return getWord(2); }
    constexpr uint32 getLong4() const { return getWord(3); }

    const TUID& toTUID() const { return data; }

    // True when the 16 bytes at the given address equal this identifier; false for null.
    bool matches(const uint8* bytes) const { return bytes && std::memcmp(data, bytes, kSize) == 0; }

    // The 32 digits and a zero into buffer, which holds bufferSize bytes;
    // false, writing nothing, when it is null or smaller than kStringSize.
    bool toString(char* buffer, int32 bufferSize) const;
    std::string toString() const;
    // Parses exactly 32 hexadecimal digits (either case); false, leaving the
    // identifier unchanged, for any other text.
    bool fromString(const char* text);

    // The words in a PrintStyle (any other value: kClassIID) into buffer, which
    // holds bufferSize bytes; answers the characters written, 0 when the text
    // and its zero do not fit (an empty text then when there is room for it).
    int32 print(char* buffer, int32 bufferSize, int32 style) const;
    std::string print(int32 style) const;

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
