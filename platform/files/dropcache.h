// Reading without system caching: after a block was read into our own cache,
// the system is told it may drop those pages, so large files streamed once
// do not push everything else out of memory.
#pragma once

#include <cstdint>

namespace plat::files {

// [any-thread] Drops the system's cached pages of length bytes from offset of
// the open file descriptor (length 0: to the end of the file). False when the
// descriptor is not a file, a range is negative, or the system refuses.
bool dropCache(int descriptor, int64_t offset, int64_t length);

}  // namespace plat::files
