#include "platform/text/utf16string.h"

namespace plat::text {

std::optional<Utf16String> Utf16String::fromBytes(std::string_view bytes, Charset charset) {
    Utf16String result;
    if (!decode(charset, bytes, result.text))
        return std::nullopt;
    return result;
}

std::optional<std::string> Utf16String::toBytes(Charset charset) const {
    std::string bytes;
    if (!encode(charset, text, bytes))
        return std::nullopt;
    return bytes;
}

}  // namespace plat::text
