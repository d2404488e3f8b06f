// FRwLock: any number of readers at once, or one writing thread. The writing
// thread may take the write lock again (each take matched by an unlock) and
// may take read locks while it writes. Readers are not held back by waiting
// writers. A thread that holds a read lock must not ask for the write lock:
// it would wait for itself.
#pragma once

#include "base/ftypes.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class FRwLock {
public:
    FRwLock() = default;
    FRwLock(const FRwLock&) = delete;
    FRwLock& operator=(const FRwLock&) = delete;

    // [any-thread]
    void lockRead();
    // [any-thread]
    void unlockRead();
    // [any-thread]
    void lockWrite();
    // [any-thread]
    void unlockWrite();

private:
    bool writtenByOtherThread() const;

    // Waiting at a gate gives the state lock up in the same step, so a release
    // cannot fall between a thread's decision to wait and its wait.
    std::condition_variable readerGate;
    std::condition_variable writerGate;
    std::mutex stateLock;
    std::thread::id writerThread;
    int32 readers = 0;
    int32 writers = 0;
    int32 waitingReaders = 0;
    int32 waitingWriters = 0;
};
