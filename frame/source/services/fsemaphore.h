// FSemaphore: a counting semaphore that any thread may signal or wait on.
#pragma once

#include "base/ftypes.h"
#include "platform/threads/semaphore.h"

class FSemaphore {
public:
    explicit FSemaphore(int32 initialCount) : semaphore(initialCount) {}
    FSemaphore(const FSemaphore&) = delete;
    FSemaphore& operator=(const FSemaphore&) = delete;

    // [any-thread] Takes the semaphore, waiting at most milliseconds (below 0:
    // without limit); true only when it was taken.
    bool wait(int32 milliseconds);
    // [any-thread] count times one admission; a count below 1 releases every
    // thread waiting now and admits no later one.
    void signal(int32 count);

private:
    plat::threads::Semaphore semaphore;
};
