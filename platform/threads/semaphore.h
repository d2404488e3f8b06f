// A counting semaphore with what the program's barriers and events need beyond
// post and wait: waking every current waiter without banking a count for
// later ones, and posting one semaphore while starting to wait on another in
// one step, so that no wake-up aimed at the waiter can slip in between.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace plat::threads {

class Semaphore {
public:
    explicit Semaphore(int32_t initial = 0) : count(initial > 0 ? initial : 0) {}
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // [any-thread] Takes one count, waiting at most timeoutNs (below 0: without
    // limit). True when a count was taken or releaseAllWaiters woke this wait;
    // false on time-out.
    bool wait(int64_t timeoutNs);
    // [any-thread] Adds n counts, each admitting one present or future wait.
    void post(int32_t n = 1);
    // [any-thread] Wakes every thread waiting now; later waits are not affected.
    void releaseAllWaiters();
    // [any-thread] Posts toPost and waits without limit on toWait; this thread
    // is a waiter of toWait before the post can be seen.
    static void postThenWait(Semaphore& toPost, Semaphore& toWait);

private:
    bool awaitLocked(std::unique_lock<std::mutex>& lock, int64_t timeoutNs);
    void postLocked(int32_t n);

    std::mutex mutex;
    std::condition_variable wake;
    int64_t count;
    // Bumped by releaseAllWaiters; a waiter that sees it change is released.
    uint64_t generation = 0;
};

}  // namespace plat::threads
