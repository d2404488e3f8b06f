// The entity table and the two directions through it. The table is constant:
// the byte index of the writers' escapes is worked out at compile time.
#include "storage/xmlentities.h"

#include "base/cmbuffer.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::array<XmlEntity, 129> kEntities{{
    // ASCII punctuation; only the first four and $ ^ ` are escaped.
    {34, "quot", true}, {38, "amp", true}, {60, "lt", true}, {62, "gt", true},
    {92, "bsol", false}, {39, "apos", false}, {33, "excl", false}, {35, "num", false},
    {36, "dollar", true}, {37, "percnt", false}, {40, "lpar", false}, {41, "rpar", false},
    {42, "ast", false}, {43, "plus", false}, {44, "comma", false}, {45, "hyphen", false},
    {46, "period", false}, {47, "sol", false}, {58, "colon", false}, {59, "semi", false},
    {61, "equals", false}, {63, "quest", false}, {64, "commat", false}, {91, "lsqb", false},
    {93, "rsqb", false}, {94, "circ", true}, {95, "horbar", false}, {96, "grave", true},
    {123, "lcub", false}, {124, "verbar", false}, {125, "rcub", false}, {126, "tilde", false},
    {10, "nl", true}, {13, "cr", true},
    // Latin-1 names with Mac OS Roman bytes (255: none in Mac OS Roman).
    {255, "nbsp", true}, {193, "iexcl", true}, {162, "cent", true}, {163, "pound", true},
    {219, "curren", true}, {180, "yen", true}, {255, "brvbar", true}, {164, "sect", true},
    {172, "uml", true}, {169, "copy", true}, {187, "ordf", true}, {199, "laquo", true},
    {194, "not", true}, {168, "reg", true}, {248, "macr", true}, {161, "deg", true},
    {177, "plusmn", true}, {255, "sup2", true}, {255, "sup3", true}, {171, "acute", true},
    {181, "micro", true}, {166, "para", true}, {225, "middot", true}, {252, "cedil", true},
    {255, "sup1", true}, {188, "ordm", true}, {200, "raquo", true}, {255, "frac14", true},
    {255, "frac12", true}, {255, "half", true}, {255, "frac34", true}, {192, "iquest", true},
    // Agrave and Aacute keep the bytes stored files were written with.
    {231, "Agrave", true}, {229, "Aacute", true}, {204, "Atilde", true}, {128, "Auml", true},
    {129, "Aring", true}, {174, "AElig", true}, {130, "Ccedil", true}, {233, "Egrave", true},
    {131, "Eacute", true}, {230, "Ecirc", true}, {232, "Euml", true}, {237, "Igrave", true},
    {234, "Iacute", true}, {235, "Icirc", true}, {236, "Iuml", true}, {255, "ETH", true},
    {132, "Ntilde", true}, {241, "Ograve", true}, {238, "Oacute", true}, {239, "Ocirc", true},
    {205, "Otilde", true}, {133, "Ouml", true}, {255, "times", true}, {175, "Oslash", true},
    {244, "Ugrave", true}, {242, "Uacute", true}, {243, "Ucirc", true}, {134, "Uuml", true},
    {255, "Yacute", true}, {255, "THORN", true}, {167, "szlig", true}, {136, "agrave", true},
    {135, "aacute", true}, {137, "acirc", true}, {139, "atilde", true}, {138, "auml", true},
    {140, "aring", true}, {190, "aelig", true}, {141, "ccedil", true}, {143, "egrave", true},
    {142, "eacute", true}, {144, "ecirc", true}, {145, "euml", true}, {147, "igrave", true},
    {146, "iacute", true}, {148, "icirc", true}, {149, "iuml", true}, {255, "eth", true},
    {150, "ntilde", true}, {152, "ograve", true}, {151, "oacute", true}, {153, "ocirc", true},
    {155, "otilde", true}, {154, "ouml", true}, {214, "divide", true}, {191, "oslash", true},
    {157, "ugrave", true}, {156, "uacute", true}, {158, "ucirc", true}, {159, "uuml", true},
    {255, "yacute", true}, {255, "thorn", true}, {216, "yuml", true},
}};

// For each byte, the first escaping entry with that value, or -1.
constexpr std::array<int16, 256> kEscapeIndex = [] {
    std::array<int16, 256> index{};
    index.fill(-1);
    for (size_t i = kEntities.size(); i-- > 0;)
        if (kEntities[i].escape) index[kEntities[i].value] = int16(i);
    return index;
}();

// Reads a number the way "%x" and "%d" do (leading blanks and a sign
// allowed); the low byte of the value, or 0 when no digit can be read.
uint8 numberByte(const std::string& digits, int base) {
    const char* start = digits.c_str();
    char* end = nullptr;
    const long long value = base == 16 ? (long long)std::strtoull(start, &end, 16) : std::strtoll(start, &end, 10);
    return end == start ? 0 : uint8(value);
}

}  // namespace

std::span<const XmlEntity> xmlEntities() { return kEntities; }

uint8 xmlEntityReplacement(std::string_view reference) {
    if (reference.starts_with("#x")) {
        if (uint8 byte = numberByte(std::string(reference.substr(2)), 16)) return byte;
    }
    if (reference.starts_with('#')) return numberByte(std::string(reference.substr(1)), 10);
    for (const XmlEntity& entity : kEntities)
        if (reference == entity.name) return entity.value;
    return 0;
}

const char* xmlEscapeName(uint8 byte) {
    const int16 index = kEscapeIndex[byte];
    return index < 0 ? nullptr : kEntities[size_t(index)].name;
}

int32 decodeXmlEntities(char* text, int32 length) {
    int32 at = 0;
    while (at < length) {
        char* amp = static_cast<char*>(std::memchr(text + at, '&', size_t(length - at)));
        if (!amp) break;
        const int32 start = int32(amp - text);
        char* semi = static_cast<char*>(std::memchr(amp + 1, ';', size_t(length - start - 1)));
        if (!semi) break;
        const int32 end = int32(semi - text);
        if (uint8 byte = xmlEntityReplacement(std::string_view(amp + 1, size_t(end - start - 1)))) {
            *amp = char(byte);
            std::memmove(amp + 1, semi + 1, size_t(length - end - 1));
            length -= end - start;
        }
        at = start + 1;
    }
    return length;
}

void appendEscapedXmlText(CmBuffer& buffer, const char* text) {
    if (!text) return;
    Orvanta::Buffer& out = buffer.getBuffer();
    const char* run = text;
    for (const char* p = text; *p; ++p) {
        const uint8 byte = uint8(*p);
        const char* name = xmlEscapeName(byte);
        if (!name && byte < 0x80) continue;
        out.put(run, int32(p - run));
        char escape[16];
        const int n = name ? std::snprintf(escape, sizeof escape, "&%s;", name)
                           : std::snprintf(escape, sizeof escape, "&#x%x;", unsigned(byte));
        out.put(escape, n);
        run = p + 1;
    }
    out.put(run, int32(std::strlen(run)));
}
