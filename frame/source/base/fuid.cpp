// FUID: generation from the system's random identifiers and the text forms.
#include "base/fuid.h"

#include "platform/system/uuid.h"

#include <algorithm>
#include <cstdio>

namespace Orvanta {
namespace {

// The value of a hexadecimal digit, -1 for any other character.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

const char* printFormat(int32 style) {
    switch (style) {
    case FUID::kInlineUID:
        return "INLINE_UID (0x%08X, 0x%08X, 0x%08X, 0x%08X)";
    case FUID::kDeclareUID:
        return "DECLARE_UID (0x%08X, 0x%08X, 0x%08X, 0x%08X)";
    case FUID::kFUID:
        return "FUID (0x%08X, 0x%08X, 0x%08X, 0x%08X)";
    default:
        return "DECLARE_CLASS_IID (Interface, 0x%08X, 0x%08X, 0x%08X, 0x%08X)";
    }
}

// Copies text and its zero when they fit; otherwise leaves an empty text when
// there is room for one. Answers the characters copied.
int32 copyFitting(const std::string& text, char* buffer, int32 bufferSize) {
    if (!buffer || bufferSize < 1) return 0;
    if (int64(text.size()) >= bufferSize) {
        buffer[0] = 0;
        return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return int32(text.size());
}

}  // namespace

bool FUID::generate() { return plat::system::generateUuid(data); }

bool FUID::isValid() const {
    return std::any_of(data, data + kSize, [](uint8 byte) { return byte != 0; });
}

std::string FUID::toString() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8 byte : data) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

bool FUID::toString(char* buffer, int32 bufferSize) const {
    if (!buffer || bufferSize < kStringSize) return false;
    copyFitting(toString(), buffer, bufferSize);
    return true;
}

bool FUID::fromString(const char* text) {
    if (!text || std::strlen(text) != size_t(kSize) * 2) return false;
    uint8 parsed[kSize];
    for (int32 i = 0; i < kSize; ++i) {
        const int high = hexValue(text[2 * i]);
        const int low = hexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        parsed[i] = uint8(high << 4 | low);
    }
    assignBytes(parsed);
    return true;
}

std::string FUID::print(int32 style) const {
    char text[kPrintSize];
    std::snprintf(text, sizeof text, printFormat(style), getLong1(), getLong2(), getLong3(), getLong4());
    return text;
}

int32 FUID::print(char* buffer, int32 bufferSize, int32 style) const {
    return copyFitting(print(style), buffer, bufferSize);
}

}  // namespace Orvanta
