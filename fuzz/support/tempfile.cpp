#include "tempfile.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace fuzz {

void withTempFile(const uint8_t* data, size_t size, const char* extension, const std::function<void(const char*)>& use) {
    std::string name = std::string("/tmp/lumora-fuzz-XXXXXX") + extension;
    const int descriptor = mkstemps(name.data(), int(std::strlen(extension)));
    if (descriptor < 0) return;
    const bool written = write(descriptor, data, size) == ssize_t(size);
    close(descriptor);
    if (written) use(name.c_str());
    std::remove(name.c_str());
}

}  // namespace fuzz
