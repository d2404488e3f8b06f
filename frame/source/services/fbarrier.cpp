// One thread at a time counts itself in: the first of a cycle enters at once,
// every later one is admitted through the entry semaphore by the thread before
// it, which hands over and starts waiting in one step. The last arrival resets
// the barrier and releases everyone.
#include "services/fbarrier.h"

#include "services/atomic.h"

#include <atomic>

void FBarrier::wait() {
    if (atomicIncrement(&entryCounter) != 0) entry.wait(-1);
    if (++arrived >= threadCount) {
        std::atomic_ref<int32>(entryCounter).store(0, std::memory_order_seq_cst);
        arrived = 0;
        release.releaseAllWaiters();
        return;
    }
    plat::threads::Semaphore::postThenWait(entry, release);
}
