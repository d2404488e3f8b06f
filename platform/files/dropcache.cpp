#include "platform/files/dropcache.h"

#include <fcntl.h>

namespace plat::files {

bool dropCache(int descriptor, int64_t offset, int64_t length) {
    if (descriptor < 0 || offset < 0 || length < 0) return false;
    return posix_fadvise(descriptor, off_t(offset), off_t(length), POSIX_FADV_DONTNEED) == 0;
}

}  // namespace plat::files
