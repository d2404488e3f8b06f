// FStreamProxy, a window on another stream (the source): positions count
// from the window's start, transfers stop at its end and seeks are clipped to
// it. The file archives hand out each stored file as such a window on the
// archive file, and readers of packed data lay one over the packed part of a
// stream before decompressing it.
//
// The proxy borrows its source: the source must outlive it. Every transfer
// moves the source to the proxy's own position first, so several windows can
// share one source as long as they are used one at a time.
#pragma once

#include "storage/fstream.h"

class FStreamProxy : public FStream {
    CM_DECLARE_CLASS(FStreamProxy, FStream)

public:
    // Made by class name it has no source, and every operation answers -1.
    FStreamProxy() = default;
    // A window of length bytes from start; a length of 0 or less reaches to
    // the source's end. Takes the source's file type and byte order.
    // accessMode is kept for whoever made the window; the proxy ignores it.
    FStreamProxy(FStream* source, int64 start, int64 length, int32 accessMode);
    // Shares the source and copies the window and its position.
    FStreamProxy(const FStreamProxy& other) = default;

    FStream* getSource() const { return source; }
    int64 getStart() const { return start; }
    int64 getLength() const { return length; }
    int32 getAccessMode() const { return accessMode; }

    void rewind() override { current = start; }
    void flush() override;

    // Cut at the window's end; -1 for a transfer that begins beyond it.
    int64 readRaw(void* buffer, int64 count) override;
    int64 writeRaw(const void* buffer, int64 count) override;
    // The target is clipped to the window; an open window seeks its source
    // for mode 2. Unknown modes go to the start.
    int64 seek(int64 offset, int32 mode) override;
    int64 tell() override;
    using FStream::seek;
    using FStream::tell;

protected:
    FStream* source = nullptr;
    int64 start = 0;
    // The proxy's position as a position of the source.
    int64 current = 0;
    int64 length = 0;
    int32 accessMode = 0;

private:
    // Positions the source and cuts count at the window's end; answers the
    // count to move, or 0 / -1 when nothing may move.
    int64 prepareTransfer(int64 count);
    int64 endTransfer(int64 result);
};
