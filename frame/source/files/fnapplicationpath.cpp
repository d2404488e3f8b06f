#include "files/fnapplicationpath.h"

#include "platform/files/desktop.h"

#include <cerrno>

int32 FNApplicationPath::activateOrLaunch() {
    if (processId > 0 && plat::files::spawner().isRunning(processId)) return EALREADY;
    char native[kMaxNativePath];
    if (!getNativePath(native, sizeof native)) return ENAMETOOLONG;
    errno = 0;
    const std::optional<int> started = plat::files::launchApplication(native);
    if (!started) return errno ? errno : ENOENT;
    processId = *started;
    return 0;
}
