// FCondition: an event with a memory. A signal given while nobody waits is
// kept, and lets the next wait pass (two such signals count as one);
// signalAll releases every thread waiting at that moment, and acts as signal
// when nobody waits.
#pragma once

#include "base/ftypes.h"

#include <condition_variable>
#include <mutex>

class FCondition {
public:
    FCondition() = default;
    FCondition(const FCondition&) = delete;
    FCondition& operator=(const FCondition&) = delete;

    // [any-thread] Releases one waiter, or the next wait.
    void signal();
    // [any-thread] Releases every current waiter (or the next wait when none).
    void signalAll();
    // [any-thread] Waits without limit for a signal.
    void wait();
    // [any-thread] Waits at most milliseconds (below 0: without limit); false
    // when the time ran out without a signal.
    bool wait(int32 milliseconds);
    // [any-thread] Forgets a signal that no wait has taken.
    void reset();
    // [any-thread] Threads inside a wait at this moment, for diagnostics.
    uint32 countWaiters();

private:
    void leave();

    std::mutex mutex;
    std::condition_variable changed;
    uint32 signalled = 0;
    uint32 waiters = 0;
};
