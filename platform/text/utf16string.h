// The program's platform string: an immutable UTF-16 text that the base
// library's 8-bit strings convert through, and that user-interface code hands
// to the windowing layer. It is made from bytes in a known encoding or from
// UTF-16 units, and is turned back into bytes in any encoding that can hold it.
#pragma once

#include "platform/text/textcodec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat::text {

class Utf16String {
public:
    Utf16String() = default;
    // Takes the units as they are; unpaired surrogates only fail on encoding.
    explicit Utf16String(std::u16string_view units) : text(units) {}

    // [any-thread] Nothing when the bytes are not valid text in the encoding.
    static std::optional<Utf16String> fromBytes(std::string_view bytes, Charset charset);

    // [any-thread] Nothing when some character has no code in the encoding.
    std::optional<std::string> toBytes(Charset charset) const;

    // [any-thread] Length in UTF-16 units.
    int32_t length() const { return int32_t(text.size()); }
    bool isEmpty() const { return text.empty(); }
    std::u16string_view units() const { return text; }

    bool operator==(const Utf16String&) const = default;

private:
    std::u16string text;
};

}  // namespace plat::text
