// FBufferPool keeps the memory of finished scratch buffers and lends it to the
// next writer that needs one, so that writers which assemble large blocks over
// and over (the XML archive writer, the audio image code) allocate only a few
// blocks. Memory is lent in CmBuffer objects; the pool never holds a buffer
// without memory. Buffers are searched in the order they were given back and
// the first one large enough wins.
#pragma once

#include "base/cmbuffer.h"
#include "services/fmutex.h"

#include <vector>

class FBufferPool {
public:
    FBufferPool() = default;
    FBufferPool(const FBufferPool&) = delete;
    FBufferPool& operator=(const FBufferPool&) = delete;
    ~FBufferPool();

    // [any-thread] Gives buffer memory of at least minimumSize bytes (nothing for
    // 0). A buffer that has memory is only grown; an empty one takes over the
    // first pooled block that is large enough, or is grown to the size.
    void take(CmBuffer* buffer, uint32 minimumSize);
    // [any-thread] Moves buffer's memory into the pool, leaving buffer empty;
    // the caller keeps its buffer object.
    void giveBack(CmBuffer* buffer);
    // [any-thread] A pooled buffer of at least minimumSize bytes, or a new one of
    // that size; the caller owns the result.
    CmBuffer* takeBuffer(uint32 minimumSize);
    // [any-thread] The pool takes over the caller's reference; a buffer without
    // memory is released. Null does nothing.
    void giveBackBuffer(CmBuffer* buffer);
    // [any-thread] Releases the buffers given back last until at most keep
    // remain; a negative count does nothing.
    void trim(int32 keep);
    // [any-thread] The number of pooled buffers.
    int32 count() const;

private:
    // Removes and answers the first pooled buffer of at least minimumSize bytes.
    CmBuffer* removeFirstFitting(uint32 minimumSize);
    void append(CmBuffer* buffer);

    mutable FMutex lock;
    std::vector<CmBuffer*> buffers;
};
