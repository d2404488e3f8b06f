// Numbers of float values as text.
#include "controls/formatfloatvalue.h"

#include <cmath>
#include <cstdio>
#include <cstring>

void formatFloatValue(char* buffer, int32 bufferSize, double value, int32 precision) {
    if (!buffer || bufferSize <= 0) return;
    const bool trim = precision < 0;
    const int32 decimals = trim ? 2 : (precision > 15 ? 15 : precision);
    if (value < 0 && -value * std::pow(10.0, decimals) < 0.5) value = 0;
    std::snprintf(buffer, size_t(bufferSize), "%.*f", int(decimals), value);
    if (!trim) return;
    char* point = std::strchr(buffer, '.');
    if (!point || std::strlen(point) != 3) return;
    if (point[1] == '0' && point[2] == '0')
        *point = 0;
    else if (point[2] == '0')
        point[2] = 0;
}
