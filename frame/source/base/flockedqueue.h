// FLockedQueue: a double-ended queue of untyped pointers that any number of
// threads may use; a recursive mutex serialises the operations, so a thread
// that holds it already may call again. The queue does not own the pointers:
// its owner empties it before destroying it. One node is allocated per pointer.
#pragma once

#include "base/cmtdlinkedlist.h"
#include "services/fmutex.h"

#include <atomic>

class FLockedQueue {
public:
    FLockedQueue() = default;
    FLockedQueue(const FLockedQueue&) = delete;
    FLockedQueue& operator=(const FLockedQueue&) = delete;

    // [any-thread] Both answer false only when memory for a node runs out.
    bool pushBack(void* pointer);
    bool pushFront(void* pointer);
    // [any-thread] Both answer null when the queue is empty.
    void* popFront();
    void* popBack();
    // [any-thread] A hint only: another thread may change the queue right after.
    bool isEmpty() const { return elements.load(std::memory_order_acquire) == 0; }

    // [any-thread] The queue's own mutex, for owners that guard state of theirs
    // together with the queue.
    FMutex& getMutex() { return mutex; }

private:
    // Runs operation on the list under the mutex and refreshes the count.
    template <typename Operation>
    auto locked(Operation operation);

    FMutex mutex;
    CmTDLinkedList<void*> list;
    // Mirrors the list's count so that isEmpty needs no lock.
    std::atomic<int32> elements{0};
};
