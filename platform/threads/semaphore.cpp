// A mutex, a condition, a count and a release generation. Waits use the
// monotonic clock.
#include "platform/threads/semaphore.h"

#include "platform/threads/timedwait.h"

namespace plat::threads {

bool Semaphore::awaitLocked(std::unique_lock<std::mutex>& lock, int64_t timeoutNs) {
    const uint64_t entered = generation;
    const auto ready = [&] { return count > 0 || generation != entered; };
    if (!waitFor(wake, lock, timeoutNs, ready)) return false;
    if (generation == entered) --count;
    return true;
}

void Semaphore::postLocked(int32_t n) {
    if (n < 1) return;
    count += n;
    if (n == 1)
        wake.notify_one();
    else
        wake.notify_all();
}

bool Semaphore::wait(int64_t timeoutNs) {
    std::unique_lock lock(mutex);
    return awaitLocked(lock, timeoutNs);
}

void Semaphore::post(int32_t n) {
    std::lock_guard lock(mutex);
    postLocked(n);
}

void Semaphore::releaseAllWaiters() {
    std::lock_guard lock(mutex);
    ++generation;
    wake.notify_all();
}

void Semaphore::postThenWait(Semaphore& toPost, Semaphore& toWait) {
    if (&toPost == &toWait) {
        toPost.post();
        toWait.wait(-1);
        return;
    }
    // Both locks, in an order that cannot deadlock with a thread doing the
    // reverse; toWait's stays held until the wait has begun.
    std::unique_lock waitLock(toWait.mutex, std::defer_lock);
    std::unique_lock postLock(toPost.mutex, std::defer_lock);
    std::lock(waitLock, postLock);
    toPost.postLocked(1);
    postLock.unlock();
    toWait.awaitLocked(waitLock, -1);
}

}  // namespace plat::threads
