// The shared number form of float values and controls: a precision of 0 or
// more gives that many decimals; a negative precision gives two decimals
// with trailing zeros trimmed ("2.5", "3"). A negative number that shows as
// zero shows without its minus sign.
#pragma once

#include "base/ftypes.h"

// Writes at most bufferSize - 1 bytes and a zero; nothing when the buffer
// holds nothing.
void formatFloatValue(char* buffer, int32 bufferSize, double value, int32 precision);
