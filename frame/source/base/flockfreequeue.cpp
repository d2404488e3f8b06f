// The ring publishes each index with a release store after the slot has been
// written or read, and reads the other side's index with an acquire load.
#include "base/flockfreequeue.h"

FLockFreeQueue::FLockFreeQueue(int32 capacity, ReleaseFunction releaseFunction)
    : ring(capacity), releaseFunction(releaseFunction) {}

FLockFreeQueue::~FLockFreeQueue() { clear(); }

bool FLockFreeQueue::push(void* pointer) { return ring.push(pointer); }

void* FLockFreeQueue::pop() {
    void* pointer = nullptr;
    ring.pop(pointer);
    return pointer;
}

void FLockFreeQueue::clear() {
    // A null pushed on purpose does not end the clearing: what follows it
    // would be lost.
    void* pointer = nullptr;
    while (ring.pop(pointer)) {
        if (pointer && releaseFunction) releaseFunction(pointer);
    }
}
