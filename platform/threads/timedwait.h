// Waits on a condition variable for a predicate, bounded by a relative time in
// nanoseconds on the monotonic clock (below 0: without limit). Deadlines too
// far away to be represented wait without limit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace plat::threads {

// Answers the predicate's value when the wait ends: false means timed out.
template <typename Predicate>
bool waitFor(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, int64_t timeoutNs,
             Predicate ready) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    const std::chrono::nanoseconds wanted(timeoutNs);
    if (timeoutNs < 0 || wanted >= Clock::time_point::max() - now) {
        condition.wait(lock, ready);
        return true;
    }
    return condition.wait_until(lock, now + wanted, ready);
}

}  // namespace plat::threads
