// When an item was made and last written, in seconds since 1970 (64-bit, so
// dates past 2038 survive).
#pragma once

#include <cstdint>
#include <string>

namespace plat::files {

struct FileTimes {
    int64_t modifiedSec = 0;
    int64_t createdSec = 0;  // the birth time; the status-change time where the file system keeps none
};

// [any-thread] Follows a link to its target. False, times untouched, when the
// item cannot be asked.
bool fileTimes(const std::string& path, FileTimes& times);

}  // namespace plat::files
