// The byte counts shown to the user: "512 Bytes", "1.50 KB", "3.20 GB".
#pragma once

#include "base/ftypes.h"

// [any-thread] Up to 1024 bytes as a whole number of "Bytes"; above, divided
// by 1024 up to three times while it stays above 1024, with two decimals and
// "KB", "MB" or "GB". Writes into buffer, which holds bufferSize bytes (cut to
// fit), and returns it.
char* formatByteSize(double byteCount, char* buffer, int32 bufferSize);
