// NStream, a TCP connection as a stream: connect by host name or address,
// write everything given, read lines and bytes. It is the least the URL
// handlers need and the seed of the network layer's stream, which extends it.
//
// Reads go through a small buffer of the stream's own, so a line read leaves
// the bytes after it for the next read. The position (tell) counts the bytes
// handed to the reader. The stream cannot seek.
//
// One thread uses the stream; abort alone may come from another thread, to
// make a read blocked there return.
#pragma once

#include "storage/fstream.h"

#include <array>
#include <atomic>
#include <mutex>

class NStream : public FStream {
    CM_DECLARE_CLASS(NStream, FStream)

public:
    // The only protocol connect knows.
    static constexpr int32 kProtocolTcp = 6;
    // The longest line readLine takes, without its line end.
    static constexpr int32 kMaxLineLength = 8192;

    NStream() = default;
    // An unconnected stream with the other's byte order and file type.
    NStream(const NStream& other) : FStream(other) {}
    NStream& operator=(const NStream&) = delete;
    ~NStream() override;

    // [owner-thread] The host is a name or an address (IPv6 in brackets or
    // not). False when it cannot be resolved or reached, when this stream is
    // connected already or was aborted, or for another protocol than TCP.
    bool connect(const char* host, uint16 port, int32 protocol = kProtocolTcp);
    // [owner-thread] One line into line, without its LF and a CR before it.
    // A zero byte, the end of the connection or an abort also end a line, as
    // an incomplete one (see lastLineComplete). Answers the length, or -1
    // when the line is longer than kMaxLineLength (the rest stays unread).
    int32 readLine(Orvanta::String& line);
    // [owner-thread] Whether the last line read ended with a LF.
    bool lastLineComplete() const { return lineComplete; }
    // [owner-thread] Whether the connection has ended (or was aborted) for reading.
    bool isAtEnd() const { return atEnd; }
    // [owner-thread] Closes the connection; false when there was none or closing failed.
    bool close();
    // [any-thread] Marks the stream aborted and shuts the connection down,
    // so that a blocked read returns; the owner still closes it.
    void abort();
    bool isConnected() const { return socket.load() >= 0; }

    // Up to size bytes; 0 at the end of the connection, -1 on failure.
    int64 readRaw(void* buffer, int64 size) override;
    // Writes until everything is sent; the count sent, -1 when nothing could be.
    int64 writeRaw(const void* buffer, int64 size) override;
    // A connection cannot seek: -1.
    int64 seek(int64 position, int32 mode) override;
    // The number of bytes read so far.
    int64 tell() override { return bytesRead; }
    using FStream::readLine;
    using FStream::seek;
    using FStream::tell;
    // Nothing: a connection cannot go back.
    void rewind() override {}

private:
    // Refills the buffer from the connection; false at the end or on failure.
    bool fill();
    int64 takeBuffered(void* buffer, int64 size);

    std::atomic<int> socket{-1};
    std::atomic<bool> aborted{false};
    std::mutex socketLock;  // between close and abort
    std::array<char, 4096> buffer{};
    int32 bufferStart = 0;
    int32 bufferEnd = 0;
    int64 bytesRead = 0;
    bool atEnd = false;
    bool lineComplete = false;
};
