// Random identifiers for new classes, documents and objects.
#pragma once

#include <cstdint>

namespace plat::system {

// [any-thread] Fills the 16 bytes with a random version-4 identifier
// (variant bits 10). Returns false, leaving the bytes untouched, when the
// kernel gives no random bytes.
bool generateUuid(uint8_t (&bytes)[16]);

}  // namespace plat::system
