// Name tables, as a font file in the program's fonts folder could hold them,
// handed to the choice of a font's full name. Each record is platform,
// script, language and name code (one byte each), a length byte and that
// many bytes of text.
#include "drawing/ufontnamesearch.h"
#include "fuzztarget.h"

#include <algorithm>

namespace {

std::string recordsOf(const std::vector<plat::fonts::FontName>& names) {
    std::string bytes;
    for (const plat::fonts::FontName& name : names) {
        for (int32_t field : {name.platform, name.script, name.language, name.nameCode})
            bytes.push_back(char(field));
        bytes.push_back(char(name.text.size()));
        bytes += name.text;
    }
    return bytes;
}

}  // namespace

LUMORA_FUZZ_SEEDS(font_names) {
    using std::string_literals::operator""s;
    const std::string utf16 = "\0S\0a\0n\0s\0 \0B\0o\0l\0d"s;
    return {
        recordsOf({{1, 0, 0, 4, "Sans Bold"}}),
        recordsOf({{3, 1, 0x09, 4, utf16}, {1, 0, 0, 1, "Sans"}, {0, 3, 0, 4, utf16}}),
        recordsOf({{3, 1, 0x07, 4, utf16}, {3, 1, 0x09, 1, "\0S"s}, {1, 0, 0, 4, std::string(40, 'x')}}),
    };
}

LUMORA_FUZZ_TARGET(font_names) {
    std::vector<plat::fonts::FontName> names;
    size_t at = 0;
    while (at + 5 <= size) {
        plat::fonts::FontName name{data[at] % 4, data[at + 1], data[at + 2], data[at + 3] % 8, {}};
        const size_t length = std::min<size_t>(data[at + 4], size - at - 5);
        name.text.assign(reinterpret_cast<const char*>(data + at + 5), length);
        names.push_back(name);
        at += 5 + length;
    }
    for (int32 platform : {-1, 0, 1, 3}) {
        UFontNameQuery query;
        query.platform = platform;
        query.script = platform == -1 ? -1 : 0;
        std::string text;
        findFontName(names, query, text, 16);
    }
    return 0;
}
