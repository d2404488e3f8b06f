// The signalled count is 1 after a signal and waiters + 1 after signalAll;
// each leaving waiter lowers it by one and the last one clears it, so a
// signalAll frees exactly the threads inside a wait.
#include "services/fcondition.h"

#include "platform/threads/timedwait.h"

namespace {

constexpr int64 kNsPerMs = 1'000'000;

}  // namespace

void FCondition::signal() {
    std::lock_guard lock(mutex);
    signalled = 1;
    changed.notify_one();
}

void FCondition::signalAll() {
    std::lock_guard lock(mutex);
    signalled = waiters + 1;
    changed.notify_all();
}

void FCondition::wait() { wait(-1); }

bool FCondition::wait(int32 milliseconds) {
    std::unique_lock lock(mutex);
    ++waiters;
    const int64 timeoutNs = milliseconds < 0 ? -1 : milliseconds * kNsPerMs;
    const bool passed = plat::threads::waitFor(changed, lock, timeoutNs, [this] { return signalled != 0; });
    leave();
    return passed;
}

void FCondition::leave() {
    --waiters;
    if (waiters == 0)
        signalled = 0;
    else if (signalled > 0)
        --signalled;
}

void FCondition::reset() {
    std::lock_guard lock(mutex);
    signalled = 0;
}

uint32 FCondition::countWaiters() {
    std::lock_guard lock(mutex);
    return waiters;
}
