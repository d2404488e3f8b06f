// FBlockStreamReader, a read-only stream that reads its source ahead in
// blocks and hands the bytes out, so that byte-by-byte scanning costs one
// source read per block. Seeks that stay within the block it holds, forwards
// into what is still to be handed out or backwards into what was, cost
// nothing. Reads of a block or more go to the source directly. It starts in
// the processor's byte order, whatever the source's. A reader is used by one
// thread at a time.
#pragma once

#include "base/cmbuffer.h"
#include "storage/fstream.h"

class FBlockStreamReader : public FStream {
    CM_DECLARE_CLASS(FBlockStreamReader, FStream)

public:
    // Made by class name it has neither source nor block memory.
    FBlockStreamReader() = default;
    // Takes a reference to source and starts at the source's position.
    FBlockStreamReader(FStream* source, uint32 blockSize);
    // The same source (a reference of its own) and position, with an empty block.
    FBlockStreamReader(const FBlockStreamReader& other);
    FBlockStreamReader& operator=(const FBlockStreamReader&) = delete;
    ~FBlockStreamReader() override;

    void rewind() override;
    // Flushes the source and drops the block: bytes read ahead but not yet
    // handed out are skipped, and the position becomes the source's.
    void flush() override;

    int64 readRaw(void* buffer, int64 count) override;
    // Writes nothing.
    int64 writeRaw(const void*, int64) override { return 0; }
    // Modes 0 and 1; anything else, a target below 0 or a failed seek of the
    // source answers -1 and changes nothing.
    int64 seek(int64 offset, int32 mode) override;
    int64 tell() override { return position; }
    using FStream::seek;
    using FStream::tell;

private:
    void dropBlock();
    // Reads block-sized pieces straight into the buffer while at least one
    // block is wanted; false when the source has nothing more.
    bool readWholeBlocks(uint8* buffer, int64 count, int64& handed);

    FStream* source = nullptr;
    CmBuffer block;
    int64 position = 0;
    // The next byte of the block to hand out, and how many follow it.
    uint32 readIndex = 0;
    uint32 available = 0;
};
