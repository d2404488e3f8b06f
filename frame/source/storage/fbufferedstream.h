// FBufferedStream, a stream that moves the data of another stream (its
// source) in blocks of a fixed size, so that many small reads or writes turn
// into few large ones. The project reader reads through one with 64 KiB
// blocks; other readers use 2048 or 10240 bytes.
//
// A stream is built for reading or for writing, once. Reading serves requests
// of up to one block from the cached block, loading each block once, and
// passes larger requests straight to the source. Writing collects bytes in the
// block and remembers exactly which stretches were written, so that only those
// go back to the source: when the position leaves the block, on flush, when
// the source is replaced and when the stream is destroyed. A stream built for
// reading refuses writes. Without a source nothing moves; a block size of 0
// passes every transfer straight through. A stream is used by one thread at
// a time.
#pragma once

#include "base/cmbuffer.h"
#include "storage/fstream.h"

#include <vector>

class FBufferPool;
class UProgressHook;

class FBufferedStream : public FStream {
    CM_DECLARE_CLASS(FBufferedStream, FStream)

public:
    // Made by class name it has neither source nor block memory.
    FBufferedStream() = default;
    // Takes a reference to source; the block's memory comes from pool when
    // one is given, and goes back to it when the stream is destroyed.
    FBufferedStream(FStream* source, uint32 blockSize, bool writeMode, FBufferPool* pool = nullptr);
    // The same source (a reference of its own), block size and mode, with an
    // empty block of its own at the same position.
    FBufferedStream(const FBufferedStream& other);
    FBufferedStream& operator=(const FBufferedStream&) = delete;
    // Writes back what is pending, then lets the source go. Only flush and
    // isGood before tell whether that write-back succeeded.
    ~FBufferedStream() override;

    // Writes back what is pending to the old source first. A new source gives
    // its byte order and its position to this stream.
    void setSource(FStream* newSource);
    FStream* getSource() const { return source; }
    uint32 getBlockSize() const { return blockSize; }
    bool isWriteMode() const { return writeMode; }

    void rewind() override;
    // Writes back the stretches written since the last write-back.
    void flush() override;
    // False for good once a write-back failed, and while the source is not good.
    bool isGood() const override;
    // The hook stays the caller's: cancelling stops every transfer, and seeks
    // set its value to the position.
    FStream* setProgressHook(UProgressHook* hook) override;

    int64 readRaw(void* buffer, int64 count) override;
    // -1 on a stream built for reading.
    int64 writeRaw(const void* buffer, int64 count) override;
    // Mode 2 asks the source where its end lies. Targets below 0 and unknown
    // modes answer -1 and do not move.
    int64 seek(int64 offset, int32 mode) override;
    int64 tell() override { return position; }
    using FStream::seek;
    using FStream::tell;

private:
    // A written stretch of the block, [start, end).
    struct Stretch {
        uint32 start;
        uint32 end;
    };

    void takeBlockMemory(uint32 size);
    bool isCancelled() const;
    int64 blockOf(int64 at) const;
    // Moves the position; in write mode leaving the block writes it back.
    bool moveTo(int64 target);
    bool loadBlock(int64 index);
    bool writeBack();
    void markWritten(uint32 start, uint32 end);
    int64 readCached(uint8* buffer, int64 count);
    int64 readDirect(void* buffer, int64 count);
    int64 writeDirect(const void* buffer, int64 count);

    FStream* source = nullptr;
    // 0 when there is no block memory: everything passes straight through.
    uint32 blockSize = 0;
    // At least blockSize bytes; a pool may lend more.
    CmBuffer block;
    // The block the memory holds: loaded data in read mode, the position's
    // block in write mode.
    int64 blockIndex = 0;
    bool blockLoaded = false;
    int64 position = 0;
    bool writeMode = false;
    // Sorted, neither overlapping nor touching.
    std::vector<Stretch> written;
    bool failed = false;
    UProgressHook* progressHook = nullptr;
    FBufferPool* pool = nullptr;
};
