// CmTRingBuffer: a fixed-size ring of typed elements that moves values from
// exactly one writer thread to exactly one reader thread without a lock (the
// lock-free pointer queue, the audio stream player's floats, parameter and
// send queues).
//
// One slot always stays free, so a ring of capacity n holds n - 1 elements:
// empty when readPos == writePos, full when the slot after writePos is
// readPos. Each side publishes its position with a release store after it has
// moved the element, and reads the other side's position with an acquire load,
// so the element is visible before the index that announces it.
#pragma once

#include "base/ftypes.h"

#include <atomic>
#include <memory>
#include <new>

namespace Orvanta {

template <typename T>
class CmTRingBuffer {
public:
    // Room for capacity - 1 elements; capacity 0 when allocation fails.
    explicit CmTRingBuffer(int32 capacity = 0) { allocate(capacity); }
    virtual ~CmTRingBuffer() = default;

    CmTRingBuffer(const CmTRingBuffer&) = delete;
    CmTRingBuffer& operator=(const CmTRingBuffer&) = delete;

    // [any-thread] While neither side uses the ring: drops the contents and makes
    // room for n - 1 elements; false when the memory cannot be had (the ring is
    // then without storage).
    bool setSize(int32 n) { return allocate(n) || n <= 0; }

    // [any-thread]
    int32 getCapacity() const { return capacity; }

    // [writer-thread] Appends v; false when the ring is full.
    bool push(const T& v) {
        const int32 write = writePos.load(std::memory_order_relaxed);
        const int32 next = advance(write);
        if (next == readPos.load(std::memory_order_acquire)) return false;
        data[write] = v;
        writePos.store(next, std::memory_order_release);
        return true;
    }

    // [reader-thread] Takes the oldest element into out; false (out untouched)
    // when the ring is empty.
    bool pop(T& out) {
        const int32 read = readPos.load(std::memory_order_relaxed);
        if (read == writePos.load(std::memory_order_acquire)) return false;
        out = data[read];
        readPos.store(advance(read), std::memory_order_release);
        return true;
    }

    // [reader-thread] True when nothing is waiting to be popped.
    bool isEmpty() const {
        return readPos.load(std::memory_order_relaxed) == writePos.load(std::memory_order_acquire);
    }

private:
    int32 advance(int32 pos) const { return pos + 1 >= capacity ? 0 : pos + 1; }

    // Answers whether storage for n > 0 elements was made.
    bool allocate(int32 n) {
        data.reset(n > 0 ? new (std::nothrow) T[size_t(n)] : nullptr);
        capacity = data ? n : 0;
        writePos.store(0, std::memory_order_relaxed);
        readPos.store(0, std::memory_order_relaxed);
        return data != nullptr;
    }

    std::unique_ptr<T[]> data;
    int32 capacity = 0;
    std::atomic<int32> writePos{0};
    std::atomic<int32> readPos{0};
};

}  // namespace Orvanta
