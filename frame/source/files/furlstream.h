// FUrlStream, the connection an HTTP URL handler reads its resource from: a
// TCP stream that knows its URL. The native file system closes such a stream
// through the handler of its URL (closeThroughHandler).
#pragma once

#include "files/nstream.h"

class FUrl;

class FUrlStream : public NStream {
    CM_DECLARE_CLASS(FUrlStream, NStream)

public:
    explicit FUrlStream(FUrl* url = nullptr) : url(url) {}
    // A copy is unconnected and has no URL.
    FUrlStream(const FUrlStream& other) : NStream(other) {}

    FUrl* getUrl() const { return url; }

    // [owner-thread] The body begins here and was announced with length
    // bytes (0: not announced, read until the connection ends).
    void expectBody(int64 length);
    // [owner-thread] Whether the connection ended before the announced body was complete.
    bool isBodyCut() const { return bodyCut; }
    // Like NStream's, and -1 when the connection ends before the announced
    // body is complete: a cut body never passes for a whole one.
    int64 readRaw(void* buffer, int64 size) override;

    // [owner-thread] Closes the stream through its URL's handler, which owns
    // it and releases it; false, doing nothing, when the URL has no handler.
    bool closeThroughHandler();

private:
    FUrl* url = nullptr;  // not referenced: the URL owns the handler that owns this stream
    int64 bodyStart = 0;
    int64 bodyLength = 0;
    bool bodyCut = false;
};
