// Feeds arbitrary name tables, as a font file in the program's fonts folder
// could hold them, to the choice of a font's full name. Each record is
// platform, script, language and name code (one byte each), a length byte and
// that many bytes of text.
#include "drawing/ufontnamesearch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<plat::fonts::FontName> names;
    size_t at = 0;
    while (at + 5 <= size) {
        plat::fonts::FontName name{data[at] % 4, data[at + 1], data[at + 2], data[at + 3] % 8, {}};
        size_t length = std::min<size_t>(data[at + 4], size - at - 5);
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
