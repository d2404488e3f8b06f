// Base64: groups of three bytes become four characters of six bits each.
#include "services/base64.h"

#include <string>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr int32 kMaxPadding = 2;

// The six bits a character stands for, or -1 outside the alphabet.
int32 sextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The length of the text without its padding, or -1 when the padding is malformed.
int32 dataLength(const char* text, int32 length) {
    int32 end = length;
    while (end > 0 && text[end - 1] == kPad) --end;
    if (length - end > kMaxPadding) return -1;
    for (int32 i = 0; i < end; ++i) {
        if (text[i] == kPad) return -1;
    }
    return end;
}

bool isSevenBit(const uint8* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (bytes[i] >= 0x80) return false;
    }
    return true;
}

}  // namespace

bool encodeBase64(Orvanta::String& text) {
    const int32 length = text.length();
    if (length == 0) return false;
    const auto* bytes = reinterpret_cast<const uint8*>(text.text());
    if (!isSevenBit(bytes, size_t(length))) return false;
    std::string out(size_t((length + 2) / 3 * 4), kPad);
    size_t at = 0;
    for (int32 i = 0; i < length; i += 3) {
        const int32 count = length - i < 3 ? length - i : 3;
        uint32 group = uint32(bytes[i]) << 16;
        if (count > 1) group |= uint32(bytes[i + 1]) << 8;
        if (count > 2) group |= uint32(bytes[i + 2]);
        for (int32 k = 0; k <= count; ++k) out[at + size_t(k)] = kAlphabet[(group >> (18 - 6 * k)) & 0x3F];
        at += 4;
    }
    if (!isSevenBit(reinterpret_cast<const uint8*>(out.data()), out.size())) return false;
    text.assign(out.c_str());
    return true;
}

bool decodeBase64(Orvanta::String& text) {
    const int32 length = text.length();
    if (length == 0 || length % 4 != 0) return false;
    const char* source = text.text();
    const int32 end = dataLength(source, length);
    if (end < 0) return false;
    std::string out;
    uint32 bits = 0;
    int32 bitCount = 0;
    for (int32 i = 0; i < end; ++i) {
        const int32 sextet = sextetOf(source[i]);
        if (sextet < 0) return false;
        bits = (bits << 6) | uint32(sextet);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(char((bits >> bitCount) & 0xFF));
        }
    }
    if (!isSevenBit(reinterpret_cast<const uint8*>(out.data()), out.size())) return false;
    text.assign(out.c_str());
    return true;
}
