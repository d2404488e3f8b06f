// FBarrier: a rendezvous of a fixed number of threads, used again at once for
// the next cycle. The audio workers meet on it between processing stages, so
// it takes no lock that any thread outside the meeting could hold.
#pragma once

#include "base/ftypes.h"
#include "platform/threads/semaphore.h"

class FBarrier {
public:
    explicit FBarrier(int32 threadCount) : threadCount(threadCount) {}
    FBarrier(const FBarrier&) = delete;
    FBarrier& operator=(const FBarrier&) = delete;

    // [any-thread] Returns once threadCount threads have called it in this cycle.
    void wait();

private:
    const int32 threadCount;
    // Decides, without a lock, which arriving thread goes in first.
    int32 entryCounter = 0;
    plat::threads::Semaphore release;
    plat::threads::Semaphore entry;
    // Only the one thread admitted through entry touches it.
    int32 arrived = 0;
};
