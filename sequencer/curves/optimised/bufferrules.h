// The buffer rule the modules rely on: a source and a destination are the same
// buffer or do not overlap. A partial overlap would give results that differ
// between implementations, so debug builds check it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bufferrules {

inline bool sameOrApart(const float* a, const float* b, int32_t count) {
    const uintptr_t x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
    const uintptr_t bytes = count > 0 ? uintptr_t(count) * sizeof(float) : 0;
    return x == y || x + bytes <= y || y + bytes <= x;
}

}  // namespace bufferrules
