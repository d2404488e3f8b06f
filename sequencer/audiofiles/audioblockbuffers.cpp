// AudioBlockBuffers and AudioBlockCacheList: blocks taken and loaded under
// the cache's lock, caches acquired, trimmed and reserved under the list's.
#include "audiofiles/audioblockbuffers.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr int32 kBlockSizeStep = 10240;
constexpr int32 kBlockSizeCount = 5;

}  // namespace

AudioBlockBuffers::AudioBlockBuffers(AudioFile* file, int32 blockSize, AudioBufferPool& pool)
    : file(file), pool(pool), blockSize(blockSize) {}

AudioBlockBuffers::~AudioBlockBuffers() {
    for (auto& block : blocks) pool.release(block->buffer);
}

int32 AudioBlockBuffers::blockCount() {
    std::lock_guard guard(lock);
    return int32(blocks.size());
}

AudioBlockBuffer* AudioBlockBuffers::findBlock(int32 index) {
    for (auto& block : blocks)
        if (block->blockIndex == index) return block.get();
    return nullptr;
}

AudioBlockBuffer* AudioBlockBuffers::takeBlock(int32 index) {
    AudioBlockBuffer* taken = nullptr;
    if (int32(blocks.size()) < kBlocksPerFile) {
        auto block = std::make_unique<AudioBlockBuffer>();
        pool.acquire(block->buffer, kBlockStorage);
        taken = blocks.emplace_back(std::move(block)).get();
    } else {
        taken = std::min_element(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
                    return a->stamp < b->stamp;
                })->get();
    }
    taken->blockIndex = index;
    taken->stamp = nextStamp++;
    return taken;
}

AudioBlockBuffer* AudioBlockBuffers::getBlock(int32 index, const BlockReader& read) {
    if (AudioBlockBuffer* cached = findBlock(index)) return cached;
    AudioBlockBuffer* block = takeBlock(index);
    const int32 size = std::min(blockSize, int32(block->buffer.getCapacity()));
    const int32 got = size > 0 ? read(int64(index) * blockSize, size, block->buffer.getData()) : 0;
    if (got <= 0) {
        // Old bytes must not be served under the new index.
        block->blockIndex = -1;
        block->buffer.setFill(0);
        return nullptr;
    }
    block->buffer.setFill(uint32(std::min(got, size)));
    return block;
}

int64 AudioBlockBuffers::copy(int64 position, int64 bytes, uint8* out, const BlockReader& read) {
    const int64 start = position;
    while (bytes > 0) {
        const int64 index = position / blockSize;
        if (index > INT32_MAX) break;
        std::lock_guard guard(lock);
        const AudioBlockBuffer* block = getBlock(int32(index), read);
        if (!block) return -1;
        const int64 offset = position % blockSize;
        const int64 held = int64(block->buffer.getFill()) - offset;
        const int64 n = std::min(held > 0 ? held : 0, bytes);
        if (n == 0) break;
        std::memcpy(out, block->buffer.getData() + offset, size_t(n));
        out += n;
        position += n;
        bytes -= n;
    }
    return position - start;
}

void AudioBlockBuffers::forget(int64 offset, int64 length) {
    if (length <= 0) return;
    std::lock_guard guard(lock);
    const int64 first = offset / blockSize;
    const int64 last = (offset + length - 1) / blockSize;
    for (auto& block : blocks) {
        if (block->blockIndex < first || block->blockIndex > last) continue;
        block->blockIndex = -1;
        block->buffer.setFill(0);
    }
}

AudioBlockBuffers* AudioBlockCacheList::acquire(AudioFile* file) {
    std::lock_guard guard(mutex);
    const auto found = std::find_if(caches.begin(), caches.end(), [file](const auto& c) { return c->file == file; });
    if (found != caches.end()) {
        (*found)->useCount++;
        caches.splice(caches.end(), caches, found);
        return caches.back().get();
    }
    const int32 blockSize = AudioBlockBuffers::kBlockStorage - (cacheCounter % kBlockSizeCount) * kBlockSizeStep;
    cacheCounter++;
    return caches.emplace_back(std::make_unique<AudioBlockBuffers>(file, blockSize, pool)).get();
}

void AudioBlockCacheList::releaseUse(AudioBlockBuffers* cache) {
    if (!cache) return;
    std::lock_guard guard(mutex);
    if (--cache->useCount <= 0) trim(false);
}

void AudioBlockCacheList::removeFile(AudioFile* file) {
    std::lock_guard guard(mutex);
    caches.remove_if([file](const auto& c) { return c->file == file; });
}

void AudioBlockCacheList::forget(AudioFile* file, int64 offset, int64 length) {
    std::lock_guard guard(mutex);
    for (auto& cache : caches)
        if (cache->file == file) cache->forget(offset, length);
}

void AudioBlockCacheList::setStreamCount(int32 streams) {
    std::lock_guard guard(mutex);
    streamCount = streams;
    trim(true);
}

void AudioBlockCacheList::reserveBlocks(int32 streams) {
    std::lock_guard guard(mutex);
    streamCount = streams;
    const int64 need = (int64(streams) + 1) * AudioBlockBuffers::kBlocksPerFile;
    int64 cached = 0;
    for (auto& cache : caches) cached += cache->blockCount();
    // The pool tops itself up to a count, so it is asked for what the caches lack.
    if (need > cached + pool.count()) pool.preallocate(int32(need - cached), AudioBlockBuffers::kBlockStorage);
}

void AudioBlockCacheList::trim(bool shrinkPool) {
    const int64 limit = 2 * int64(streamCount) + 4;
    int64 excess = int64(caches.size()) - limit;
    for (auto it = caches.begin(); excess > 0 && it != caches.end();) {
        if ((*it)->useCount > 0) {
            ++it;
            continue;
        }
        it = caches.erase(it);
        excess--;
    }
    const int64 target = (int64(streamCount) + 1) * AudioBlockBuffers::kBlocksPerFile;
    if (shrinkPool && pool.count() > target) pool.trimTo(int32(target));
}

int32 AudioBlockCacheList::cacheCount() {
    std::lock_guard guard(mutex);
    return int32(caches.size());
}

int32 AudioBlockCacheList::getStreamCount() {
    std::lock_guard guard(mutex);
    return streamCount;
}

AudioBlockCacheList& AudioBlockCacheList::getShared() {
    static AudioBlockCacheList shared;
    return shared;
}
