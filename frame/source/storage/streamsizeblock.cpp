// StreamSizeBlock: the count is patched in place after the contents are
// written, and checked against the stream before a reader trusts it.
#include "storage/streamsizeblock.h"

using Orvanta::FStreamer;

void StreamSizeBlock::beginWrite() {
    position = streamer.tell();
    streamer.writeInt32(0);
}

int32 StreamSizeBlock::endWrite() {
    if (position < 0) return 0;
    const int64 end = streamer.tell();
    const auto size = int32(end - position - 4);
    streamer.seek(position, FStreamer::kSeekSet);
    streamer.writeInt32(size);
    streamer.seek(end, FStreamer::kSeekSet);
    return size;
}

int32 StreamSizeBlock::beginRead() {
    position = -1;
    int32 size = 0;
    if (!streamer.readInt32(size) || size < 0) return -1;
    // The count comes from the file and decides where reading goes on: it must
    // stay inside a stream that knows its end.
    const int64 left = streamer.bytesLeft();
    if (left >= 0 && size > left) return -1;
    const int64 here = streamer.tell();
    if (here >= 0) position = here + size;
    return size;
}

void StreamSizeBlock::endRead() {
    if (position >= 0) streamer.seek(position, FStreamer::kSeekSet);
}
