// FString, the string of the user interface and of most objects: a byte
// string that converts to and from 16-bit text, UTF-8, the platform string and
// length-prefixed strings. Its bytes are in the user interface's encoding, Mac
// Roman, or Shift-JIS (JIS X 0213) while the interface runs in Japanese.
//
// Encodings are 32-bit codes. kEncodingDefault stands for the string's default
// encoding; any other code is used as given, so code that holds ASCII or UTF-8
// bytes in an FString passes kEncodingAscii or kEncodingUtf8.
//
// Counts are int32; a negative count means up to the source's terminating zero.
// Every operation answers false (or nothing) on failure and leaves the string
// as it was.
#pragma once

#include "base/orvantastring.h"
#include "platform/text/utf16string.h"

#include <compare>
#include <optional>
#include <span>

namespace Orvanta {

using TextEncoding = uint32;
constexpr TextEncoding kEncodingDefault = 0xFFFF;
constexpr TextEncoding kEncodingAscii = 0x0600;
constexpr TextEncoding kEncodingMacRoman = 0;
constexpr TextEncoding kEncodingShiftJisX0213 = 0x0628;
constexpr TextEncoding kEncodingUtf16 = 0x0100;
constexpr TextEncoding kEncodingUtf8 = 0x08000100;

}  // namespace Orvanta

class FString : public Orvanta::String {
public:
    using Utf16String = plat::text::Utf16String;
    using TextEncoding = Orvanta::TextEncoding;

    FString() = default;
    FString(const char* text, int32 count = -1) : String(text, count) {}
    FString(const FString& other, int32 count = -1) : String(other, count) {}
    FString(FString&& other) noexcept = default;
    FString& operator=(const FString& other) = default;
    FString& operator=(FString&& other) noexcept = default;

    // Equal and ordered as compare in mode 0 answers, so the calling thread's
    // case flag decides whether case matters; the container templates rely on
    // these. A string without buffer equals the empty text yet sorts after
    // every non-empty one, so an ordered container holds only one of the two.
    friend bool operator==(const FString& a, const FString& b) { return a.compare(b, 0) == 0; }
    friend std::weak_ordering operator<=>(const FString& a, const FString& b) { return a.compare(b, 0) <=> 0; }

    // Mac Roman, or Shift-JIS while the user interface is Japanese.
    static TextEncoding defaultEncoding();
    // The shared empty text (no buffer) for callers that need a string and have none.
    static const FString& emptyString();

    // Decodes count UTF-16 units into ASCII text; count 0 gives no buffer.
    bool assignUnicode(const char16_t* text, int32 count);
    // Writes the ASCII text as UTF-16, count units at most (negative: the
    // length) and never past dest; adds no zero unit. True when at least one
    // unit was written.
    bool copyToUnicode(std::span<char16_t> dest, int32 count = -1) const;
    // Takes the low byte of each unit, without decoding. An explicit count
    // includes the terminating unit, so at most count - 1 characters are taken;
    // a zero unit ends the text early.
    bool assignUtf16(const char16_t* text, int32 count = -1);
    // Widens each byte to one unit and ends with a zero unit at position
    // count - 1 at the latest (negative: length + 1), never past dest.
    bool copyToUtf16(std::span<char16_t> dest, int32 count = -1) const;
    bool assignUtf8(const char* utf8, TextEncoding encoding = Orvanta::kEncodingDefault);
    // An empty platform string leaves an empty buffer rather than none.
    bool assignCFString(const Utf16String& string, TextEncoding encoding = Orvanta::kEncodingDefault);
    // A string without buffer gives an empty platform string; nothing when the
    // bytes are not valid in the encoding.
    std::optional<Utf16String> createCFString(TextEncoding encoding = Orvanta::kEncodingDefault) const;
    // A length byte L, then L bytes; false when str255 holds fewer.
    bool assignStr255(std::span<const uint8> str255);
    // Writes the length (at most 255) and that many bytes of the text.
    bool copyToStr255(std::span<uint8, 256> dest) const;

private:
    static TextEncoding resolve(TextEncoding encoding);
};
