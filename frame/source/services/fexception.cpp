// FException. The message lives inside the object, so throwing allocates
// nothing beyond the exception itself.
#include "services/fexception.h"

#include <cstring>

namespace {

// Backs up from a cut at length so that no UTF-8 sequence is split.
size_t wholeCharacters(const char* text, size_t length) {
    while (length > 0 && (uint8(text[length]) & 0xC0) == 0x80) --length;
    return length;
}

}  // namespace

FException::FException(const char* message) {
    size_t length = message ? strnlen(message, kTextSize) : 0;
    if (length == size_t(kTextSize))
        length = wholeCharacters(message, kTextSize - 1);
    std::memcpy(text, message ? message : "", length);
    text[length] = 0;
}
