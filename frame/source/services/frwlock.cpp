// Every release wakes all waiters of the kind concerned and they compete again.
#include "services/frwlock.h"

#include "services/atomic.h"

bool FRwLock::writtenByOtherThread() const {
    return writers > 0 && writerThread != std::this_thread::get_id();
}

void FRwLock::lockRead() {
    std::unique_lock lock(stateLock);
    if (writtenByOtherThread()) {
        atomicIncrement(&waitingReaders);
        readerGate.wait(lock, [this] { return !writtenByOtherThread(); });
        atomicDecrement(&waitingReaders);
    }
    atomicIncrement(&readers);
}

void FRwLock::unlockRead() {
    std::lock_guard lock(stateLock);
    atomicDecrement(&readers);
    if (waitingWriters > 0) writerGate.notify_all();
}

void FRwLock::lockWrite() {
    std::unique_lock lock(stateLock);
    const auto free = [this] { return readers < 1 && !writtenByOtherThread(); };
    if (!free()) {
        atomicIncrement(&waitingWriters);
        writerGate.wait(lock, free);
        atomicDecrement(&waitingWriters);
    }
    writerThread = std::this_thread::get_id();
    atomicIncrement(&writers);
}

void FRwLock::unlockWrite() {
    std::lock_guard lock(stateLock);
    atomicDecrement(&writers);
    if (waitingWriters > 0) writerGate.notify_all();
    if (waitingReaders > 0) readerGate.notify_all();
}
