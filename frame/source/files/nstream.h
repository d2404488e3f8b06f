// NStream, a TCP connection as a stream: connect by host name or address,
// write everything given, read lines and bytes. It is the least the URL
// handlers need and the seed of the network layer's stream, which extends it.
//
// Reads go through a small buffer of the stream's own, so a line read leaves
// the bytes after it for the next read. The position (tell) counts the bytes
// handed to the reader. The stream cannot seek.
//
// Every wait is bounded when the owner asks for it (setTimeouts): connecting
// gives up after the connect time-out, a read or write after the idle
// time-out without any progress. Why a connection failed stays readable
// (getFailure), so that the owner can tell a time-out from an abort or a
// broken connection.
//
// startTls turns the connection into a TLS one (plat::tls) with the server's
// certificate verified; reads and writes then go through it.
//
// One thread uses the stream; abort alone may come from another thread, to
// make a read blocked there return.
#pragma once

#include "platform/tls/clientsession.h"
#include "storage/fstream.h"

#include <sys/types.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

struct addrinfo;

class NStream : public FStream {
    CM_DECLARE_CLASS(NStream, FStream)

public:
    // The only protocol connect knows.
    static constexpr int32 kProtocolTcp = 6;
    // The longest line readLine takes, without its line end.
    static constexpr int32 kMaxLineLength = 8192;

    // Why the connection failed; the first cause counts.
    enum class Failure { kNone, kUnreachable, kTimedOut, kAborted, kBroken, kInsecure };

    NStream();
    // An unconnected stream with the other's byte order, file type and time-outs.
    NStream(const NStream& other);
    NStream& operator=(const NStream&) = delete;
    ~NStream() override;

    // [owner-thread] The host is a name or an address (IPv6 in brackets or
    // not). False when it cannot be resolved or reached, when this stream is
    // connected already or was aborted, or for another protocol than TCP.
    bool connect(const char* host, uint16 port, int32 protocol = kProtocolTcp);
    // [owner-thread] The longest wait for a connection, and for any progress of
    // a read or write once connected, in milliseconds; 0 waits without limit.
    void setTimeouts(int32 connectMs, int32 idleMs);
    // [owner-thread] Why the connection failed; kNone while it has not.
    Failure getFailure() const { return failure; }
    // [owner-thread] Secures the connection with TLS before anything else is
    // sent: the server must prove to be hostName with a certificate that the
    // trusted authorities vouch for. On failure the connection is closed and
    // the failure is kInsecure (getRefusal says why), kTimedOut or kAborted.
    bool startTls(const char* hostName);
    // [owner-thread] Why the server's certificate was refused.
    plat::tls::Refusal getRefusal() const { return refusal; }
    bool isSecure() const { return tls != nullptr; }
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

    // Up to size bytes; 0 at the end of the connection, -1 on failure, a
    // time-out or an abort.
    int64 readRaw(void* buffer, int64 size) override;
    // Writes until everything is sent; the count sent, -1 when nothing could
    // be. A time-out or an abort ends the writing.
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

protected:
    // Records why the connection failed, unless a cause is known already.
    void setFailure(Failure cause);

private:
    // Refills the buffer from the connection; false at the end or on failure.
    bool fill();
    int64 takeBuffered(void* buffer, int64 size);
    int connectTo(const addrinfo& address, int64 deadlineNs);
    // Waits until the descriptor is ready for events, the deadline passes or
    // the stream is aborted; true when ready.
    bool waitFor(int descriptor, short events, int64 deadlineNs);
    int64 idleDeadline() const;
    // One receive or send, plain or through TLS: the count, 0 at the end,
    // -1 to wait as *wanted says (POLLIN or POLLOUT), -2 on failure.
    ssize_t receiveSome(int descriptor, void* data, size_t size, short* wanted);
    ssize_t sendSome(int descriptor, const void* data, size_t size, short* wanted);

    std::atomic<int> socket{-1};
    std::atomic<bool> aborted{false};
    int wakeEvent = -1;     // written by abort to end a wait
    std::mutex socketLock;  // between close and abort
    int32 connectTimeoutMs = 0;
    int32 idleTimeoutMs = 0;
    Failure failure = Failure::kNone;
    std::unique_ptr<plat::tls::ClientSession> tls;
    plat::tls::Refusal refusal = plat::tls::Refusal::kNone;
    std::array<char, 4096> buffer{};
    int32 bufferStart = 0;
    int32 bufferEnd = 0;
    int64 bytesRead = 0;
    bool atEnd = false;
    bool lineComplete = false;
};
