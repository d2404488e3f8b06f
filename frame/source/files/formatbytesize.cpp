#include "files/formatbytesize.h"

#include <cstdio>

char* formatByteSize(double byteCount, char* buffer, int32 bufferSize) {
    static constexpr const char* kUnits[] = {"KB", "MB", "GB"};
    if (!buffer || bufferSize < 1) return buffer;
    // Not a count (negative or NaN): shown as none rather than converted undefined.
    if (!(byteCount >= 0)) byteCount = 0;
    if (byteCount <= 1024) {
        std::snprintf(buffer, size_t(bufferSize), "%d %s", int32(byteCount), "Bytes");
        return buffer;
    }
    int32 unit = -1;
    while (byteCount > 1024 && unit < 2) {
        byteCount *= 0.0009765625;
        ++unit;
    }
    std::snprintf(buffer, size_t(bufferSize), "%.2f %s", byteCount, kUnits[unit]);
    return buffer;
}
