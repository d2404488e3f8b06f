// CmRingBuffer: the byte ring buffer behind IRingBuffer. It keeps one byte of
// its storage free, so storage of capacity + 1 bytes holds capacity bytes:
// empty when readPos == writePos, full when the byte after writePos is readPos.
// Only write and fill move writePos and only read moves readPos; each publishes
// its position after the bytes have moved (release) and reads the other side's
// with acquire, so one writer and one reader need no lock.
#pragma once

#include "base/cmobject.h"
#include "base/iringbuffer.h"

#include <atomic>
#include <memory>

class CmRingBuffer : public CmObject, public Orvanta::IRingBuffer {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(CmRingBuffer, CmObject)

    // Capacity 0 leaves the buffer without storage until setSize.
    explicit CmRingBuffer(uint32 capacity = 0);

    // [any-thread] Answers IRingBuffer's identifier with a reference, the rest as CmObject does.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    // The IRingBuffer operations, on the threads named there.
    tresult setSize(uint32 n) override;
    uint32 getSize() override;
    uint32 getFreeSize() override;
    uint32 getUsedSize() override;
    uint32 write(const void* source, uint32 n) override;
    uint32 read(void* destination, uint32 n) override;
    void reset() override;

    // [writer-thread] Like write, with n copies of one byte value.
    uint32 fill(uint8 value, uint32 n);

    // The archive forms of CmObject stay reachable beside the byte operations.
    using CmObject::read;
    using CmObject::write;

private:
    // Moves up to n bytes in at most two stretches starting at pos; copy(offset
    // in storage, offset in the caller's data, count) does the moving.
    template <typename Copy>
    static uint32 transfer(std::atomic<int32>& pos, uint32 available, uint32 n, uint32 size, Copy copy);

    std::unique_ptr<uint8[]> storage;
    uint32 size = 0;  // storage bytes: capacity + 1, or 0 without storage
    std::atomic<int32> writePos{0};
    std::atomic<int32> readPos{0};
};
