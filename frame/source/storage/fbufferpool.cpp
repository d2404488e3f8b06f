// The byte buffer pool: lending, returning and trimming pooled memory.
#include "storage/fbufferpool.h"

#include <mutex>

FBufferPool::~FBufferPool() { trim(0); }

void FBufferPool::take(CmBuffer* buffer, uint32 minimumSize) {
    if (!buffer || minimumSize == 0) return;
    Orvanta::Buffer& bytes = buffer->getBuffer();
    if (bytes.getSize() == 0) {
        if (CmBuffer* pooled = removeFirstFitting(minimumSize)) {
            bytes.take(pooled->getBuffer());
            pooled->release();
            return;
        }
    }
    bytes.grow(minimumSize);
}

void FBufferPool::giveBack(CmBuffer* buffer) {
    if (!buffer || buffer->getBuffer().getSize() == 0) return;
    auto* holder = new CmBuffer;
    holder->getBuffer().take(buffer->getBuffer());
    append(holder);
}

CmBuffer* FBufferPool::takeBuffer(uint32 minimumSize) {
    if (minimumSize > 0) {
        if (CmBuffer* pooled = removeFirstFitting(minimumSize)) return pooled;
    }
    return new CmBuffer(minimumSize);
}

void FBufferPool::giveBackBuffer(CmBuffer* buffer) {
    if (!buffer) return;
    if (buffer->getBuffer().getSize() == 0)
        buffer->release();
    else
        append(buffer);
}

void FBufferPool::trim(int32 keep) {
    if (keep < 0) return;
    std::vector<CmBuffer*> removed;
    {
        std::lock_guard guard(lock);
        while (int32(buffers.size()) > keep) {
            removed.push_back(buffers.back());
            buffers.pop_back();
        }
    }
    for (CmBuffer* buffer : removed) buffer->release();
}

int32 FBufferPool::count() const {
    std::lock_guard guard(lock);
    return int32(buffers.size());
}

CmBuffer* FBufferPool::removeFirstFitting(uint32 minimumSize) {
    std::lock_guard guard(lock);
    for (auto it = buffers.begin(); it != buffers.end(); ++it) {
        if ((*it)->getBuffer().getSize() >= minimumSize) {
            CmBuffer* found = *it;
            buffers.erase(it);
            return found;
        }
    }
    return nullptr;
}

void FBufferPool::append(CmBuffer* buffer) {
    std::lock_guard guard(lock);
    buffers.push_back(buffer);
}
