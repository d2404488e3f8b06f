// The read-block cache: readers of one audio file share up to four large
// blocks of it, so the engine's prefetch, waveform building and previews do
// not read the same bytes from disk each. Every cache belongs to a list that
// knows how many streams the engine plays and keeps that many idle caches
// around; block storage comes from the list's own pool without limit.
//
// Locks: the list's mutex guards the caches, their use counts and the stream
// count; each cache's mutex guards its blocks while one reader loads or
// copies. The list's mutex is never taken while a cache's mutex is held.
#pragma once

#include "audiofiles/audiobuffer.h"
#include "audiofiles/audiobufferpool.h"
#include "services/fmutex.h"

#include <functional>
#include <list>
#include <memory>
#include <vector>

class AudioFile;

// One block: bytes from blockIndex x the cache's block size.
struct AudioBlockBuffer {
    AudioBuffer buffer;
    int32 blockIndex = -1;
    int32 stamp = 0;
};

class AudioBlockBuffers {
public:
    static constexpr int32 kBlocksPerFile = 4;
    static constexpr int32 kBlockStorage = 327680;

    // Reads size bytes of the file at offset into a block; answers the bytes
    // read, 0 or less on failure.
    using BlockReader = std::function<int32(int64 offset, int32 size, uint8* into)>;

    AudioBlockBuffers(AudioFile* file, int32 blockSize, AudioBufferPool& pool);
    AudioBlockBuffers(const AudioBlockBuffers&) = delete;
    AudioBlockBuffers& operator=(const AudioBlockBuffers&) = delete;
    // Gives every block's storage back to the pool.
    ~AudioBlockBuffers();

    // [thread-safe] Copies up to bytes of the file from position into out,
    // block by block, loading blocks through read; answers the bytes copied
    // (fewer at the end of what the blocks hold), -1 when a block cannot be read.
    int64 copy(int64 position, int64 bytes, uint8* out, const BlockReader& read);
    // [thread-safe] Forgets the blocks that hold any of length bytes from
    // offset, so that readers see bytes written since they were loaded.
    void forget(int64 offset, int64 length);

    // Caller holds the cache's lock: the block of index, or null.
    AudioBlockBuffer* findBlock(int32 index);
    // Caller holds the cache's lock: a new block while fewer than four exist,
    // else the one with the smallest stamp, given index and a new stamp.
    AudioBlockBuffer* takeBlock(int32 index);

    AudioFile* getFile() const { return file; }
    int32 getBlockSize() const { return blockSize; }
    // [thread-safe]
    int32 blockCount();
    FMutex& getLock() { return lock; }

private:
    friend class AudioBlockCacheList;

    // Caller holds the lock: the block of index, loaded when it is not cached.
    AudioBlockBuffer* getBlock(int32 index, const BlockReader& read);

    FMutex lock;
    AudioFile* file;
    AudioBufferPool& pool;
    std::vector<std::unique_ptr<AudioBlockBuffer>> blocks;
    int32 nextStamp = 0;
    int32 useCount = 1;  // guarded by the list's mutex
    int32 blockSize;
};

// The caches of all files, least recently acquired first.
class AudioBlockCacheList {
public:
    AudioBlockCacheList() = default;
    AudioBlockCacheList(const AudioBlockCacheList&) = delete;
    AudioBlockCacheList& operator=(const AudioBlockCacheList&) = delete;
    ~AudioBlockCacheList() = default;

    // [thread-safe] The file's cache with one more use, moved to the tail; a
    // new cache at the tail when the file has none. Block sizes of new caches
    // step down by 10240 bytes from 327680, five sizes in turn, so that the
    // block boundaries of files read together do not coincide.
    AudioBlockBuffers* acquire(AudioFile* file);
    // [thread-safe] One use less; an unused cache may then be trimmed away.
    void releaseUse(AudioBlockBuffers* cache);
    // [thread-safe] Drops the file's cache; the file is going away.
    void removeFile(AudioFile* file);
    // [thread-safe] Forgets the file's cached bytes in the range written.
    void forget(AudioFile* file, int64 offset, int64 length);
    // [thread-safe] Keeps room for 2 x streams + 4 caches and gives pooled
    // storage beyond (streams + 1) x 4 blocks back.
    void setStreamCount(int32 streams);
    // [thread-safe] Fills the pool so that (streams + 1) x 4 blocks exist,
    // pooled or cached, before the engine needs them.
    void reserveBlocks(int32 streams);

    // [thread-safe]
    int32 cacheCount();
    int32 getStreamCount();
    AudioBufferPool& getPool() { return pool; }

    // The list of the process.
    static AudioBlockCacheList& getShared();

private:
    // Caller holds the mutex.
    void trim(bool shrinkPool);

    FMutex mutex;
    AudioBufferPool pool{0};  // before the caches, which give their storage back
    std::list<std::unique_ptr<AudioBlockBuffers>> caches;
    int32 streamCount = 0;
    int32 cacheCounter = 0;
};
