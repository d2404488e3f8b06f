// FLockFreeQueue: a fixed-size ring of untyped pointers that hands objects
// from exactly one producer thread to exactly one consumer thread without a
// lock or an allocation. A ring of capacity n holds n - 1 pointers. Pointers
// still queued when the queue is cleared or destroyed go to the release
// function, when there is one; otherwise the queue owns nothing.
#pragma once

#include "base/cmtlockfreequeue.h"

class FLockFreeQueue : public CmTLockFreeQueue<void*> {
public:
    using ReleaseFunction = void (*)(void* pointer);

    // Capacity 0 (also for a negative capacity or when the slots cannot be
    // had) makes a queue that refuses every push.
    explicit FLockFreeQueue(int32 capacity, ReleaseFunction releaseFunction = nullptr);
    // Clears the queue; runs on the consumer's side when neither side is active.
    ~FLockFreeQueue() override;
    FLockFreeQueue(const FLockFreeQueue&) = delete;
    FLockFreeQueue& operator=(const FLockFreeQueue&) = delete;

    using CmTLockFreeQueue<void*>::pop;
    // [consumer] The oldest pointer, or null when the ring is empty.
    void* pop();
    // [consumer, neither side active] Empties the ring, handing every non-null
    // pointer to the release function.
    void clear();

private:
    ReleaseFunction releaseFunction;
};
