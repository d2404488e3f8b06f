// Process resource limits the program raises at start.
#pragma once

#include <cstdint>

namespace plat::system {

struct Limit {
    uint64_t soft;
    uint64_t hard;
};

// [main-thread] Raises the open-file limit to openFiles and, when asked, the
// stack limit to its hard maximum; both are clamped to the hard limits, which
// an unprivileged process cannot raise. Returns false when a limit could not
// be read or set.
bool raiseLimits(uint64_t openFiles, bool stackToHardMax);

// [any-thread] Current limits, for diagnostics and tests.
Limit openFileLimit();
Limit stackLimit();

}  // namespace plat::system
