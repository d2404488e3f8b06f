#include "base/fstring.h"

#include "services/languagesettings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace Orvanta;
using plat::text::Charset;

namespace {

// The byte encodings an 8-bit string can hold; UTF-16 units cannot live in a
// zero-terminated byte text.
std::optional<Charset> charsetOf(TextEncoding encoding) {
    switch (encoding) {
    case kEncodingAscii: return Charset::Ascii;
    case kEncodingMacRoman: return Charset::MacRoman;
    case kEncodingShiftJisX0213: return Charset::ShiftJisX0213;
    case kEncodingUtf8: return Charset::Utf8;
    default: return std::nullopt;
    }
}

// Units up to the zero unit, or count of them.
std::u16string_view unitsOf(const char16_t* text, int32 count) {
    if (count >= 0)
        return {text, size_t(count)};
    return std::u16string_view(text);
}

}  // namespace

TextEncoding FString::defaultEncoding() {
    return LanguageSettings::instance().language() == LanguageSettings::kJapanese ? kEncodingShiftJisX0213
                                                                                   : kEncodingMacRoman;
}

const FString& FString::emptyString() {
    static const FString empty;
    return empty;
}

TextEncoding FString::resolve(TextEncoding encoding) {
    return encoding == kEncodingDefault ? defaultEncoding() : encoding;
}

bool FString::assignUnicode(const char16_t* text, int32 count) {
    if (count == 0) {
        resize(0);
        return true;
    }
    if (!text)
        return false;
    return assignCFString(Utf16String(unitsOf(text, count)), kEncodingAscii);
}

bool FString::copyToUnicode(std::span<char16_t> dest, int32 count) const {
    auto string = createCFString(kEncodingAscii);
    if (!string)
        return false;
    const size_t wanted = count < 0 ? size_t(length()) : size_t(count);
    const size_t n = std::min({wanted, dest.size(), size_t(string->length())});
    std::copy_n(string->units().begin(), n, dest.begin());
    return n > 0;
}

bool FString::assignUtf16(const char16_t* text, int32 count) {
    std::string bytes;
    const size_t limit = count < 0 ? SIZE_MAX : size_t(std::max(count - 1, 0));
    for (size_t i = 0; text && i < limit && text[i] != 0; ++i)
        bytes.push_back(char(text[i] & 0xFF));
    assign(bytes.data(), int32(bytes.size()));
    return true;
}

bool FString::copyToUtf16(std::span<char16_t> dest, int32 count) const {
    const size_t wanted = count < 0 ? size_t(length()) + 1 : size_t(count);
    const size_t n = std::min(wanted, dest.size());
    if (n == 0)
        return true;
    const char* bytes = text();
    size_t i = 0;
    for (; i < n - 1 && bytes[i] != 0; ++i)
        dest[i] = char16_t(static_cast<unsigned char>(bytes[i]));
    dest[i] = 0;
    return true;
}

bool FString::assignUtf8(const char* utf8, TextEncoding encoding) {
    if (!utf8)
        return false;
    auto string = Utf16String::fromBytes(utf8, Charset::Utf8);
    return string && assignCFString(*string, encoding);
}

bool FString::assignCFString(const Utf16String& string, TextEncoding encoding) {
    auto charset = charsetOf(resolve(encoding));
    if (!charset)
        return false;
    auto bytes = string.toBytes(*charset);
    if (!bytes)
        return false;
    // A block of its own even for the empty text, as converted texts always have.
    auto* block = static_cast<char*>(std::malloc(bytes->size() + 1));
    if (!block)
        return false;
    std::memcpy(block, bytes->c_str(), bytes->size() + 1);
    adopt(block);
    return true;
}

std::optional<plat::text::Utf16String> FString::createCFString(TextEncoding encoding) const {
    auto charset = charsetOf(resolve(encoding));
    if (!charset)
        return std::nullopt;
    return Utf16String::fromBytes(text(), *charset);
}

bool FString::assignStr255(std::span<const uint8> str255) {
    if (str255.empty() || str255.size() <= str255[0])
        return false;
    assign(reinterpret_cast<const char*>(str255.data() + 1), str255[0]);
    return true;
}

bool FString::copyToStr255(std::span<uint8, 256> dest) const {
    const int32 n = std::min(length(), 255);
    dest[0] = uint8(n);
    std::memcpy(dest.data() + 1, text(), size_t(n));
    return true;
}
