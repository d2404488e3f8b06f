// NStream over POSIX sockets and getaddrinfo. The socket is non-blocking:
// every wait is a poll on it and on the wake event that abort writes to, with
// the deadline the time-outs give.
#include "files/nstream.h"

#include "base/orvantastring.h"
#include "platform/clock/clock.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

CM_DEFINE_CLASS(NStream)

namespace {

constexpr int64 kNoDeadline = -1;
constexpr int64 kNsPerMs = 1000000;

// The host without the brackets of an IPv6 address.
std::string bareHost(const char* host) {
    std::string text(host ? host : "");
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    return text;
}

int64 deadlineAfter(int32 ms) { return ms > 0 ? plat::clock::nowNs() + ms * kNsPerMs : kNoDeadline; }

// What is left until the deadline, as poll takes it: -1 for none, 0 when passed.
int pollTimeout(int64 deadlineNs) {
    if (deadlineNs == kNoDeadline) return -1;
    const int64 left = deadlineNs - plat::clock::nowNs();
    return left <= 0 ? 0 : int((left + kNsPerMs - 1) / kNsPerMs);
}

}  // namespace

NStream::NStream() : wakeEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

NStream::NStream(const NStream& other)
    : FStream(other),
      wakeEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      connectTimeoutMs(other.connectTimeoutMs),
      idleTimeoutMs(other.idleTimeoutMs) {}

NStream::~NStream() {
    close();
    if (wakeEvent >= 0) ::close(wakeEvent);
}

void NStream::setTimeouts(int32 connectMs, int32 idleMs) {
    connectTimeoutMs = connectMs > 0 ? connectMs : 0;
    idleTimeoutMs = idleMs > 0 ? idleMs : 0;
}

void NStream::setFailure(Failure cause) {
    if (failure == Failure::kNone) failure = cause;
}

int64 NStream::idleDeadline() const { return deadlineAfter(idleTimeoutMs); }

bool NStream::waitFor(int descriptor, short events, int64 deadlineNs) {
    pollfd waits[2] = {{descriptor, events, 0}, {wakeEvent, POLLIN, 0}};
    for (;;) {
        if (aborted.load()) {
            setFailure(Failure::kAborted);
            return false;
        }
        const int ready = ::poll(waits, 2, pollTimeout(deadlineNs));
        if (ready < 0 && errno == EINTR) continue;
        if (aborted.load() || waits[1].revents) {
            setFailure(Failure::kAborted);
            return false;
        }
        if (ready == 0) {
            setFailure(Failure::kTimedOut);
            return false;
        }
        if (ready < 0) {
            setFailure(Failure::kBroken);
            return false;
        }
        return true;
    }
}

int NStream::connectTo(const addrinfo& address, int64 deadlineNs) {
    const int descriptor =
        ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address.ai_protocol);
    if (descriptor < 0) return -1;
    if (::connect(descriptor, address.ai_addr, address.ai_addrlen) == 0) return descriptor;
    int error = errno;
    if (error == EINPROGRESS && waitFor(descriptor, POLLOUT, deadlineNs)) {
        socklen_t length = sizeof error;
        if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
        if (error == 0) return descriptor;
    }
    ::close(descriptor);
    return -1;
}

bool NStream::connect(const char* host, uint16 port, int32 protocol) {
    if (protocol != kProtocolTcp || isConnected() || aborted.load()) return false;
    const std::string name = bareHost(host);
    if (name.empty() || port == 0) return false;
    const int64 deadline = deadlineAfter(connectTimeoutMs);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    if (getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) {
        setFailure(Failure::kUnreachable);
        return false;
    }
    int descriptor = -1;
    for (const addrinfo* address = addresses; address && descriptor < 0 && failure == Failure::kNone;
         address = address->ai_next)
        descriptor = connectTo(*address, deadline);
    freeaddrinfo(addresses);
    if (descriptor < 0) {
        setFailure(Failure::kUnreachable);
        return false;
    }
    const std::lock_guard guard(socketLock);
    if (aborted.load()) {
        ::close(descriptor);
        setFailure(Failure::kAborted);
        return false;
    }
    socket.store(descriptor);
    atEnd = false;
    return true;
}

bool NStream::close() {
    const std::lock_guard guard(socketLock);
    if (tls) tls->close();
    tls.reset();
    const int descriptor = socket.exchange(-1);
    if (descriptor < 0) return false;
    atEnd = true;
    return ::close(descriptor) == 0;
}

void NStream::abort() {
    const std::lock_guard guard(socketLock);
    aborted.store(true);
    if (wakeEvent >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeEvent, &one, sizeof one);
    }
    const int descriptor = socket.load();
    if (descriptor >= 0) ::shutdown(descriptor, SHUT_RDWR);
}

// ---- moving bytes -----------------------------------------------------------------------

namespace {

constexpr ssize_t kWait = -1;
constexpr ssize_t kFailed = -2;

bool mustWait(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

// A TLS session's answer in the terms of receiveSome and sendSome.
ssize_t fromTls(plat::tls::Progress progress, size_t done, short* wanted) {
    switch (progress) {
    case plat::tls::Progress::kDone: return ssize_t(done);
    case plat::tls::Progress::kClosed: return 0;
    case plat::tls::Progress::kWantRead: *wanted = POLLIN; return kWait;
    case plat::tls::Progress::kWantWrite: *wanted = POLLOUT; return kWait;
    default: return kFailed;
    }
}

}  // namespace

ssize_t NStream::receiveSome(int descriptor, void* data, size_t size, short* wanted) {
    size_t done = 0;
    if (tls) {
        const plat::tls::Progress progress = tls->read(data, size, done);
        return fromTls(progress, done, wanted);
    }
    const ssize_t count = ::recv(descriptor, data, size, 0);
    if (count >= 0) return count;
    *wanted = POLLIN;
    return mustWait(errno) ? kWait : kFailed;
}

ssize_t NStream::sendSome(int descriptor, const void* data, size_t size, short* wanted) {
    size_t done = 0;
    if (tls) {
        const plat::tls::Progress progress = tls->write(data, size, done);
        return fromTls(progress, done, wanted);
    }
    const ssize_t count = ::send(descriptor, data, size, MSG_NOSIGNAL);
    if (count > 0) return count;
    *wanted = POLLOUT;
    return count < 0 && mustWait(errno) ? kWait : kFailed;
}

bool NStream::fill() {
    const int descriptor = socket.load();
    if (aborted.load()) setFailure(Failure::kAborted);
    if (atEnd || descriptor < 0 || failure != Failure::kNone) {
        atEnd = true;
        return false;
    }
    const int64 deadline = idleDeadline();
    for (;;) {
        short wanted = 0;
        const ssize_t count = receiveSome(descriptor, buffer.data(), buffer.size(), &wanted);
        if (count > 0 && !aborted.load()) {
            bufferStart = 0;
            bufferEnd = int32(count);
            return true;
        }
        if (count == kWait && waitFor(descriptor, wanted, deadline)) continue;
        if (aborted.load()) setFailure(Failure::kAborted);
        if (count == kFailed) setFailure(Failure::kBroken);
        atEnd = true;
        return false;
    }
}

bool NStream::startTls(const char* hostName) {
    const int descriptor = socket.load();
    if (descriptor < 0 || tls || failure != Failure::kNone) return false;
    tls = std::make_unique<plat::tls::ClientSession>(descriptor, bareHost(hostName));
    const int64 deadline = idleDeadline();
    for (;;) {
        const plat::tls::Progress progress = tls->handshake();
        if (progress == plat::tls::Progress::kDone) return true;
        const short wanted = progress == plat::tls::Progress::kWantRead    ? POLLIN
                             : progress == plat::tls::Progress::kWantWrite ? POLLOUT
                                                                           : 0;
        if (wanted && waitFor(descriptor, wanted, deadline)) continue;
        if (!wanted) {
            refusal = tls->refusal();
            setFailure(Failure::kInsecure);
        }
        close();
        return false;
    }
}

int64 NStream::takeBuffered(void* destination, int64 size) {
    const int64 available = bufferEnd - bufferStart;
    const int64 count = size < available ? size : available;
    std::memcpy(destination, buffer.data() + bufferStart, size_t(count));
    bufferStart += int32(count);
    bytesRead += count;
    return count;
}

int64 NStream::readRaw(void* destination, int64 size) {
    if (!destination || size <= 0) return 0;
    if (bufferStart == bufferEnd && !fill())
        return failure == Failure::kNone && (isConnected() || bytesRead > 0) ? 0 : -1;
    return takeBuffered(destination, size);
}

int32 NStream::readLine(Orvanta::String& line) {
    std::string text;
    lineComplete = false;
    for (;;) {
        if (bufferStart == bufferEnd && !fill()) break;
        char c;
        takeBuffered(&c, 1);
        if (c == '\n') {
            lineComplete = true;
            break;
        }
        if (c == 0) break;
        if (int32(text.size()) > kMaxLineLength) return -1;
        text.push_back(c);
    }
    if (lineComplete && !text.empty() && text.back() == '\r') text.pop_back();
    if (int32(text.size()) > kMaxLineLength) return -1;
    line.assign(text.c_str());
    return int32(text.size());
}

int64 NStream::writeRaw(const void* data, int64 size) {
    const int descriptor = socket.load();
    if (descriptor < 0 || !data || size <= 0 || aborted.load() || failure != Failure::kNone) return -1;
    const auto* bytes = static_cast<const char*>(data);
    int64 sent = 0;
    int64 deadline = idleDeadline();
    while (sent < size) {
        short wanted = 0;
        const ssize_t count = sendSome(descriptor, bytes + sent, size_t(size - sent), &wanted);
        if (count > 0) {
            sent += count;
            deadline = idleDeadline();
            continue;
        }
        if (count == kWait && waitFor(descriptor, wanted, deadline)) continue;
        if (count != kWait) setFailure(Failure::kBroken);
        break;
    }
    return sent > 0 ? sent : -1;
}

int64 NStream::seek(int64, int32) { return -1; }
