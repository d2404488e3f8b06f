// AudioBufferPool recycles the storage of AudioBuffers between users, so that
// steady-state audio work does not allocate: a user acquires storage of a size
// into its own buffer and releases it when done. Acquiring reuses the
// last-released storage that is large enough; a pool over its limit drops its
// smallest storage. One recursive mutex guards the pool, so one pool serves
// several threads.
#pragma once

#include "audiofiles/audiobuffer.h"
#include "base/cmarray.h"
#include "services/fmutex.h"

class AudioBufferPool {
public:
    static constexpr int32 kSharedLimit = 15;

    // A limit below 1 keeps every buffer released.
    explicit AudioBufferPool(int32 limit);
    AudioBufferPool(const AudioBufferPool&) = delete;
    AudioBufferPool& operator=(const AudioBufferPool&) = delete;
    ~AudioBufferPool();

    // [thread-safe] Buffers held.
    int32 count();
    // [thread-safe] Gives target storage of at least size bytes. A target that
    // has storage is grown (zero-filled) without the pool; otherwise the
    // pooled storage found last-to-first keeps its former contents, and new
    // storage is zero-filled.
    void acquire(AudioBuffer& target, uint32 size);
    // [thread-safe] Takes the buffer's storage into the pool; the buffer is left empty.
    void release(AudioBuffer& buffer);
    // [thread-safe] Adds buffers of size bytes until the pool holds targetCount.
    void preallocate(int32 targetCount, uint32 size);
    // [thread-safe] Drops the last buffers until at most targetCount are held;
    // nothing for a count below 0.
    void trimTo(int32 targetCount);
    // [thread-safe] Adds one buffer of size bytes.
    void addBuffer(uint32 size);

    int32 getLimit() const { return limit; }

    // [thread-safe] The pool that accessors and converters share, made on
    // first use with a limit of 15 buffers.
    static AudioBufferPool& getShared();

private:
    AudioBuffer* bufferAt(int32 index) const { return static_cast<AudioBuffer*>(buffers.at(index)); }
    int32 indexOfSmallest() const;
    // Moves the last pooled storage of at least size bytes into target and
    // answers its emptied entry, no longer pooled (the caller releases it);
    // null when none fits.
    AudioBuffer* takeStorageFitting(AudioBuffer& target, uint32 size);
    // Caller holds the lock; false when the array cannot grow.
    bool addUnlocked(uint32 size);

    CmArray buffers{0, 10};
    FMutex mutex;
    int32 limit;
};
