// AudioBufferPool: last-fit reuse, eviction of the smallest entry, and the
// preallocation and trimming its owners use.
#include "audiofiles/audiobufferpool.h"

#include <mutex>

AudioBufferPool::AudioBufferPool(int32 limit) : limit(limit) { buffers.setOwnership(CmContainer::kOwned); }

AudioBufferPool::~AudioBufferPool() { buffers.removeAll(); }

int32 AudioBufferPool::count() {
    std::lock_guard lock(mutex);
    return buffers.size();
}

void AudioBufferPool::acquire(AudioBuffer& target, uint32 size) {
    if (size == 0) return;
    if (target.getCapacity() > 0) {
        target.reserve(size);
        return;
    }
    if (AudioBuffer* emptied = takeStorageFitting(target, size)) {
        emptied->release();  // outside the lock
        return;
    }
    target.reserve(size);
}

AudioBuffer* AudioBufferPool::takeStorageFitting(AudioBuffer& target, uint32 size) {
    std::lock_guard lock(mutex);
    for (int32 i = buffers.size() - 1; i >= 0; --i) {
        AudioBuffer* pooled = bufferAt(i);
        if (pooled->getCapacity() < size) continue;
        target.takeStorage(*pooled);
        pooled->incRef();
        buffers.removeAt(i);
        return pooled;
    }
    return nullptr;
}

void AudioBufferPool::release(AudioBuffer& buffer) {
    if (buffer.getCapacity() == 0) return;
    auto* entry = new AudioBuffer;
    entry->takeStorage(buffer);
    std::lock_guard lock(mutex);
    if (!buffers.add(entry)) {
        entry->release();
        return;
    }
    if (limit >= 1 && buffers.size() > limit) buffers.removeAt(indexOfSmallest());
}

int32 AudioBufferPool::indexOfSmallest() const {
    int32 smallest = 0;
    for (int32 i = 1; i < buffers.size(); ++i)
        if (bufferAt(i)->getCapacity() < bufferAt(smallest)->getCapacity()) smallest = i;
    return smallest;
}

void AudioBufferPool::preallocate(int32 targetCount, uint32 size) {
    std::lock_guard lock(mutex);
    while (buffers.size() < targetCount)
        if (!addUnlocked(size)) return;
}

void AudioBufferPool::trimTo(int32 targetCount) {
    if (targetCount < 0) return;
    std::lock_guard lock(mutex);
    while (buffers.size() > targetCount) buffers.removeAt(buffers.size() - 1);
}

void AudioBufferPool::addBuffer(uint32 size) {
    std::lock_guard lock(mutex);
    addUnlocked(size);
}

bool AudioBufferPool::addUnlocked(uint32 size) {
    auto* entry = new AudioBuffer(size);
    if (buffers.add(entry)) return true;
    entry->release();
    return false;
}

AudioBufferPool& AudioBufferPool::getShared() {
    static AudioBufferPool shared(kSharedLimit);
    return shared;
}
