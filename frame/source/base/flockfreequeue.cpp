// The untyped queue: pop answers the pointer itself, and clearing hands what
// is left to the release function.
#include "base/flockfreequeue.h"

FLockFreeQueue::FLockFreeQueue(int32 capacity, ReleaseFunction releaseFunction)
    : CmTLockFreeQueue<void*>(capacity), releaseFunction(releaseFunction) {}

FLockFreeQueue::~FLockFreeQueue() { clear(); }

void* FLockFreeQueue::pop() {
    void* pointer = nullptr;
    pop(pointer);
    return pointer;
}

void FLockFreeQueue::clear() {
    // A null pushed on purpose does not end the clearing: what follows it
    // would be lost.
    void* pointer = nullptr;
    while (pop(pointer)) {
        if (pointer && releaseFunction) releaseFunction(pointer);
    }
}
