// CmRingBuffer: byte transfers in at most two stretches around the end of the
// storage, and the interface identity.
#include "base/cmringbuffer.h"

#include "storage/hostclasses.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Plug-ins receive an unsized buffer and size it with setSize.
Orvanta::FUnknown* createRingBuffer() { return static_cast<Orvanta::IRingBuffer*>(new CmRingBuffer); }

void registerRingBufferHostClass() {
    FHostClasses::registerClass(Orvanta::IRingBuffer::iid.toTUID(), &createRingBuffer);
}

FDeferredRegistrar ringBufferHostClass(&registerRingBufferHostClass);

}  // namespace

CmRingBuffer::CmRingBuffer(uint32 capacity) {
    if (capacity > 0) setSize(capacity);
}

tresult CmRingBuffer::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IRingBuffer::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IRingBuffer*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

tresult CmRingBuffer::setSize(uint32 n) {
    // Positions are 32-bit signed; storage beyond that counts as not obtainable.
    const bool fits = n < uint32(std::numeric_limits<int32>::max());
    storage.reset(fits ? new (std::nothrow) uint8[size_t(n) + 1] : nullptr);
    size = storage ? n + 1 : 0;
    reset();
    return kResultOk;
}

uint32 CmRingBuffer::getSize() { return size > 0 ? size - 1 : 0; }

uint32 CmRingBuffer::getFreeSize() {
    if (size == 0) return 0;
    const int32 free = readPos.load(std::memory_order_acquire) - writePos.load(std::memory_order_acquire) - 1;
    return uint32(free < 0 ? free + int32(size) : free);
}

uint32 CmRingBuffer::getUsedSize() { return getSize() - getFreeSize(); }

template <typename Copy>
uint32 CmRingBuffer::transfer(std::atomic<int32>& pos, uint32 available, uint32 n, uint32 size, Copy copy) {
    n = std::min(n, available);
    if (n == 0) return 0;
    const uint32 start = uint32(pos.load(std::memory_order_relaxed));
    const uint32 first = std::min(n, size - start);
    copy(start, 0, first);
    if (first < n) copy(0, first, n - first);
    pos.store(int32((start + n) % size), std::memory_order_release);
    return n;
}

uint32 CmRingBuffer::write(const void* source, uint32 n) {
    if (!source) return 0;
    const auto* from = static_cast<const uint8*>(source);
    return transfer(writePos, getFreeSize(), n, size, [&](uint32 at, uint32 offset, uint32 count) {
        std::memcpy(storage.get() + at, from + offset, count);
    });
}

uint32 CmRingBuffer::fill(uint8 value, uint32 n) {
    return transfer(writePos, getFreeSize(), n, size,
                    [&](uint32 at, uint32, uint32 count) { std::memset(storage.get() + at, value, count); });
}

uint32 CmRingBuffer::read(void* destination, uint32 n) {
    if (!destination) return 0;
    auto* to = static_cast<uint8*>(destination);
    return transfer(readPos, getUsedSize(), n, size, [&](uint32 at, uint32 offset, uint32 count) {
        std::memcpy(to + offset, storage.get() + at, count);
    });
}

void CmRingBuffer::reset() {
    writePos.store(0, std::memory_order_release);
    readPos.store(0, std::memory_order_release);
}
