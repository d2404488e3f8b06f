// Choosing one name of a font from its name table by a wanted platform,
// script and language, each possibly "any" (−1), the way the font table asks
// for full names.
#pragma once

#include <string>
#include <vector>

#include "base/ftypes.h"
#include "platform/fonts/fonts.h"

struct UFontNameQuery {
    static constexpr int32 kAny = -1;
    static constexpr int32 kParameterError = -50;
    static constexpr int32 kNotFound = -1;

    int32 nameCode = 4;  // full name
    // In-out: they come back as those of the chosen name.
    int32 platform = kAny;
    int32 script = kAny;
    int32 language = kAny;
};

// Picks a name of the wanted code; 0 with the text in UTF-8 (cut to
// bufferSize − 1 bytes), index and query parts set; kParameterError when a
// script is wanted without a platform; kNotFound when the font has no name
// of that code.
int32 findFontName(const std::vector<plat::fonts::FontName>& names, UFontNameQuery& query,
                   std::string& text, int32 bufferSize, int32* index = nullptr);
