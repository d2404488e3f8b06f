// FMutex: the mutex of the base library. It is recursive: the thread that
// holds it may lock it again, and it is free once every lock has been matched
// by an unlock. It fits std::lock_guard.
#pragma once

#include <mutex>

class FMutex {
public:
    FMutex() = default;
    FMutex(const FMutex&) = delete;
    FMutex& operator=(const FMutex&) = delete;

    // [any-thread]
    void lock() { mutex.lock(); }
    // [any-thread] Only by the holder.
    void unlock() { mutex.unlock(); }
    // [any-thread] True when acquired, without waiting.
    bool tryLock() { return mutex.try_lock(); }

private:
    std::recursive_mutex mutex;
};
