// Atomic counting on plain 32-bit integers, with a full barrier, for counters
// that the program shares between threads without a lock (or beside one).
#pragma once

#include "base/ftypes.h"

#include <atomic>

// [any-thread] Adds 1; answers the value before the addition.
inline int32 atomicIncrement(int32* address) {
    return std::atomic_ref<int32>(*address).fetch_add(1, std::memory_order_seq_cst);
}

// [any-thread] Subtracts 1; answers the value before the subtraction.
inline int32 atomicDecrement(int32* address) {
    return std::atomic_ref<int32>(*address).fetch_sub(1, std::memory_order_seq_cst);
}
