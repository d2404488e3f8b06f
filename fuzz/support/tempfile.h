// The input as a file of its own, for readers that open files by path: made
// under /tmp with the extension the reader's file type needs, handed to the
// reader, and removed afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace fuzz {

// Calls use with the path of a file holding the input; nothing when the file
// cannot be made. extension includes its dot.
void withTempFile(const uint8_t* data, size_t size, const char* extension, const std::function<void(const char*)>& use);

}  // namespace fuzz
