// StreamSizeBlock writes and reads a block prefixed by its int32 byte count,
// so that a reader can skip whatever it does not understand:
//
//     StreamSizeBlock block(stream);       StreamSizeBlock block(stream);
//     block.beginWrite();                  if (block.beginRead() >= 0) {
//     ...contents...                           ...as much as the reader knows...
//     block.endWrite();                    }
//                                          block.endRead();
//
// The count is in the streamer's byte order, so only a streamer with the
// writer's order can read the block. A block lives on the stack for one block.
#pragma once

#include "storage/fstreamer.h"

class StreamSizeBlock {
public:
    explicit StreamSizeBlock(Orvanta::FStreamer& streamer) : streamer(streamer) {}
    StreamSizeBlock(const StreamSizeBlock&) = delete;
    StreamSizeBlock& operator=(const StreamSizeBlock&) = delete;

    // Writes a zero count as the place holder.
    void beginWrite();
    // Fills in the count of bytes written since beginWrite and returns to the
    // end; answers the count, 0 (writing nothing) for a block never begun.
    int32 endWrite();
    // Reads the count; answers it, or -1 when it is cut short, negative or
    // larger than what the stream still holds (endRead then skips nothing).
    // On a stream that cannot seek, the count is taken as read.
    int32 beginRead();
    // Moves to the end of the block read, skipping what the reader left.
    void endRead();

private:
    Orvanta::FStreamer& streamer;
    // While writing the position of the count, while reading the block's end; -1 before.
    int64 position = -1;
};
