#include "platform/files/filetimes.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace plat::files {

bool fileTimes(const std::string& path, FileTimes& times) {
    struct statx info;
    if (path.empty() || statx(AT_FDCWD, path.c_str(), 0, STATX_MTIME | STATX_CTIME | STATX_BTIME, &info) != 0)
        return false;
    times.modifiedSec = info.stx_mtime.tv_sec;
    times.createdSec = (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_ctime.tv_sec;
    return true;
}

}  // namespace plat::files
