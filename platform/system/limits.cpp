#include "platform/system/limits.h"

#include <sys/resource.h>

#include <algorithm>

namespace plat::system {
namespace {

Limit readLimit(int resource)
{
    rlimit value{};
    if (getrlimit(resource, &value) != 0)
        return {0, 0};
    return {value.rlim_cur, value.rlim_max};
}

bool raiseSoftLimit(int resource, rlim_t wanted)
{
    rlimit value{};
    if (getrlimit(resource, &value) != 0)
        return false;
    rlim_t target = value.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, value.rlim_max);
    if (value.rlim_cur != RLIM_INFINITY && value.rlim_cur >= target)
        return true;  // never lower a limit that is already higher
    value.rlim_cur = target;
    return setrlimit(resource, &value) == 0;
}

}  // namespace

bool raiseLimits(uint64_t openFiles, bool stackToHardMax)
{
    bool ok = raiseSoftLimit(RLIMIT_NOFILE, openFiles);
    if (stackToHardMax)
        ok = raiseSoftLimit(RLIMIT_STACK, RLIM_INFINITY) && ok;
    return ok;
}

Limit openFileLimit() { return readLimit(RLIMIT_NOFILE); }
Limit stackLimit() { return readLimit(RLIMIT_STACK); }

}  // namespace plat::system
