#include "platform/text/textcodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <optional>
#include <utility>

namespace plat::text {
namespace {

// ---- Mac Roman ---------------------------------------------------------------

// Characters of the bytes 0x80..0xFF; the lower half is ASCII.
constexpr std::array<char16_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x00A4, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

using ReverseEntry = std::pair<char16_t, uint8_t>;

const std::array<ReverseEntry, 128>& macRomanReverse() {
    static const std::array<ReverseEntry, 128> table = [] {
        std::array<ReverseEntry, 128> entries{};
        for (size_t i = 0; i < kMacRomanHigh.size(); ++i)
            entries[i] = {kMacRomanHigh[i], uint8_t(0x80 + i)};
        std::sort(entries.begin(), entries.end());
        return entries;
    }();
    return table;
}

std::optional<uint8_t> macRomanByte(char16_t c) {
    if (c < 0x80)
        return uint8_t(c);
    const auto& table = macRomanReverse();
    auto it = std::lower_bound(table.begin(), table.end(), ReverseEntry{c, 0});
    if (it == table.end() || it->first != c)
        return std::nullopt;
    return it->second;
}

bool decodeMacRoman(std::string_view in, std::u16string& out) {
    for (unsigned char b : in)
        out.push_back(b < 0x80 ? char16_t(b) : kMacRomanHigh[b - 0x80]);
    return true;
}

bool encodeMacRoman(std::u16string_view in, std::string& out) {
    for (char16_t c : in) {
        auto byte = macRomanByte(c);
        if (!byte)
            return false;
        out.push_back(char(*byte));
    }
    return true;
}

// ---- ASCII -------------------------------------------------------------------

bool decodeAscii(std::string_view in, std::u16string& out) {
    for (unsigned char b : in) {
        if (b >= 0x80)
            return false;
        out.push_back(char16_t(b));
    }
    return true;
}

bool encodeAscii(std::u16string_view in, std::string& out) {
    for (char16_t c : in) {
        if (c >= 0x80)
            return false;
        out.push_back(char(c));
    }
    return true;
}

// ---- UTF-8 -------------------------------------------------------------------

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Writes c at out as one unit or a surrogate pair; answers the end.
char16_t* putUtf16(char32_t c, char16_t* out) {
    if (c < 0x10000) {
        *out++ = char16_t(c);
        return out;
    }
    c -= 0x10000;
    *out++ = char16_t(0xD800 + (c >> 10));
    *out++ = char16_t(0xDC00 + (c & 0x3FF));
    return out;
}

// Reads one code point at pos and moves pos behind it; nothing for overlong
// forms, surrogates, values above U+10FFFF and cut sequences.
std::optional<char32_t> readUtf8(std::string_view in, size_t& pos) {
    const unsigned char lead = in[pos];
    int extra;
    char32_t c;
    char32_t minimum;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (in.size() - pos <= size_t(extra))
        return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = in[pos + i];
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || isHighSurrogate(c) || isLowSurrogate(c))
        return std::nullopt;
    pos += extra + 1;
    return c;
}

// A text never has more UTF-16 units than UTF-8 bytes: the result is written
// into room for that many and cut to what was written.
bool decodeUtf8(std::string_view in, std::u16string& out) {
    const size_t start = out.size();
    out.resize(start + in.size());
    char16_t* end = out.data() + start;
    for (size_t pos = 0; pos < in.size();) {
        const unsigned char lead = in[pos];
        if (lead < 0x80) {
            *end++ = lead;
            ++pos;
            continue;
        }
        auto c = readUtf8(in, pos);
        if (!c)
            return false;
        end = putUtf16(*c, end);
    }
    out.resize(size_t(end - out.data()));
    return true;
}

// Reads one code point of UTF-16 at pos; nothing for an unpaired surrogate.
std::optional<char32_t> readUtf16(std::u16string_view in, size_t& pos) {
    const char32_t c = in[pos++];
    if (isLowSurrogate(c))
        return std::nullopt;
    if (!isHighSurrogate(c))
        return c;
    if (pos == in.size() || !isLowSurrogate(in[pos]))
        return std::nullopt;
    return 0x10000 + ((c - 0xD800) << 10) + (in[pos++] - 0xDC00);
}

// Writes c at out in one to four bytes; answers the end.
char* putUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// A UTF-16 unit never takes more than three UTF-8 bytes (a surrogate pair
// takes four for its two units): the bytes are counted for that bound first,
// written, and cut to what was written.
bool encodeUtf8(std::u16string_view in, std::string& out) {
    size_t bound = 0;
    for (const char16_t unit : in) bound += 1 + size_t(unit >= 0x80) + size_t(unit >= 0x800);
    const size_t start = out.size();
    out.resize(start + bound);
    char* end = out.data() + start;
    for (size_t pos = 0; pos < in.size();) {
        // Runs of ASCII go four units at a time.
        uint64_t four;
        while (in.size() - pos >= 4 && (std::memcpy(&four, &in[pos], 8), (four & 0xFF80FF80FF80FF80u) == 0)) {
            for (int i = 0; i < 4; ++i) end[i] = char(in[pos + size_t(i)]);
            end += 4;
            pos += 4;
        }
        if (pos == in.size())
            break;
        const char16_t unit = in[pos];
        if (unit < 0x80) {
            *end++ = char(unit);
            ++pos;
            continue;
        }
        if (!isHighSurrogate(unit) && !isLowSurrogate(unit)) {
            end = putUtf8(unit, end);
            ++pos;
            continue;
        }
        auto c = readUtf16(in, pos);
        if (!c)
            return false;
        end = putUtf8(*c, end);
    }
    out.resize(size_t(end - out.data()));
    return true;
}

// ---- Shift-JIS (JIS X 0213) through iconv ------------------------------------------

constexpr const char* kShiftJis = "SHIFT_JISX0213";
constexpr const char* kNativeUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~Iconv() {
        if (isOpen())
            iconv_close(cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool isOpen() const { return cd != iconv_t(-1); }

    // Converts the whole input, then flushes the converter's pending state so
    // that a character held back for a possible combining mark is written.
    // Fails on invalid or unmappable input, a cut sequence, and on any
    // conversion iconv calls irreversible.
    bool run(const char* in, size_t inBytes, std::string& out) {
        char* inPtr = const_cast<char*>(in);
        std::string buffer(inBytes * 2 + 16, '\0');
        size_t used = 0;
        bool flushing = false;
        while (true) {
            char* outPtr = buffer.data() + used;
            size_t outLeft = buffer.size() - used;
            const size_t rc = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                       : iconv(cd, &inPtr, &inBytes, &outPtr, &outLeft);
            const int error = errno;
            used = buffer.size() - outLeft;
            if (rc == size_t(-1) && error == E2BIG) {
                buffer.resize(buffer.size() * 2);
                continue;
            }
            if (rc != 0)
                return false;
            if (flushing)
                break;
            flushing = true;
        }
        buffer.resize(used);
        out = std::move(buffer);
        return true;
    }

private:
    iconv_t cd;
};

// The converter's table gives 0x5C and 0x7E to the yen sign and the overline,
// so the ASCII backslash and tilde would not survive a round trip. They take
// the double-byte codes of their full-width forms, which decode to them; the
// horizontal bar, used for the Japanese dash, takes the dash's code.
struct DoubleByteForm {
    char16_t character;
    char16_t decodedFrom;
    char bytes[2];
};
constexpr DoubleByteForm kDoubleByteForms[] = {
    {u'\\', u'\uFF3C', {char(0x81), char(0x5F)}},
    {u'~', u'\uFF5E', {char(0x81), char(0xB0)}},
    {u'\u2015', 0, {char(0x81), char(0x5C)}},
};

const DoubleByteForm* doubleByteFormOf(char16_t c) {
    for (const DoubleByteForm& form : kDoubleByteForms) {
        if (form.character == c) return &form;
    }
    return nullptr;
}

bool decodeShiftJis(std::string_view in, std::u16string& out) {
    Iconv converter(kNativeUtf16, kShiftJis);
    std::string bytes;
    if (!converter.isOpen() || !converter.run(in.data(), in.size(), bytes))
        return false;
    const size_t start = out.size();
    out.append(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
    for (size_t i = start; i < out.size(); ++i) {
        for (const DoubleByteForm& form : kDoubleByteForms) {
            if (form.decodedFrom && out[i] == form.decodedFrom) out[i] = form.character;
        }
    }
    return true;
}

// The text goes to the converter in runs between the characters it would
// not give back, whose double-byte forms are written in between.
bool encodeShiftJis(std::u16string_view in, std::string& out) {
    Iconv converter(kShiftJis, kNativeUtf16);
    if (!converter.isOpen())
        return false;
    std::string result;
    size_t runStart = 0;
    for (size_t i = 0; i <= in.size(); ++i) {
        const DoubleByteForm* form = i < in.size() ? doubleByteFormOf(in[i]) : nullptr;
        if (i < in.size() && !form)
            continue;
        std::string bytes;
        const std::u16string_view run = in.substr(runStart, i - runStart);
        if (!run.empty() && !converter.run(reinterpret_cast<const char*>(run.data()), run.size() * 2, bytes))
            return false;
        result.append(bytes);
        if (form)
            result.append(form->bytes, 2);
        runStart = i + 1;
    }
    out.append(result);
    return true;
}

}  // namespace

bool isUtf8(std::string_view bytes) {
    for (size_t pos = 0; pos < bytes.size();) {
        if (!readUtf8(bytes, pos)) return false;
    }
    return true;
}

bool decode(Charset from, std::string_view in, std::u16string& out) {
    std::u16string result;
    bool ok = false;
    switch (from) {
    case Charset::Ascii: ok = decodeAscii(in, result); break;
    case Charset::MacRoman: ok = decodeMacRoman(in, result); break;
    case Charset::ShiftJisX0213: ok = decodeShiftJis(in, result); break;
    case Charset::Utf8: ok = decodeUtf8(in, result); break;
    }
    if (ok)
        out = std::move(result);
    return ok;
}

bool encode(Charset to, std::u16string_view in, std::string& out) {
    std::string result;
    bool ok = false;
    switch (to) {
    case Charset::Ascii: ok = encodeAscii(in, result); break;
    case Charset::MacRoman: ok = encodeMacRoman(in, result); break;
    case Charset::ShiftJisX0213: ok = encodeShiftJis(in, result); break;
    case Charset::Utf8: ok = encodeUtf8(in, result); break;
    }
    if (ok)
        out = std::move(result);
    return ok;
}

bool convert(Charset from, std::string_view in, Charset to, std::string& out) {
    std::u16string units;
    return decode(from, in, units) && encode(to, units, out);
}

}  // namespace plat::text
