// CmTLockFreeQueue<T>: a fixed-size ring of values handed from exactly one
// producer thread to exactly one consumer thread, without a lock or an
// allocation after construction. A ring of capacity n holds n - 1 values.
// Each side writes only its own index, with a release store after the slot,
// and reads the other side's with an acquire load (CmTRingBuffer).
#pragma once

#include "base/cmtringbuffer.h"

template <class T>
class CmTLockFreeQueue {
public:
    // Capacity 0 (also for a negative capacity or when the slots cannot be
    // had) makes a queue that refuses every push.
    explicit CmTLockFreeQueue(int32 capacity) : ring(capacity) {}
    virtual ~CmTLockFreeQueue() = default;
    CmTLockFreeQueue(const CmTLockFreeQueue&) = delete;
    CmTLockFreeQueue& operator=(const CmTLockFreeQueue&) = delete;

    // [producer] False when the ring is full; the caller keeps the value.
    bool push(const T& value) { return ring.push(value); }
    // [consumer] The oldest value into out; false, out untouched, when empty.
    bool pop(T& out) { return ring.pop(out); }

    int32 getCapacity() const { return ring.getCapacity(); }

private:
    Orvanta::CmTRingBuffer<T> ring;
};
