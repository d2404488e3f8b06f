// NStream over POSIX sockets and getaddrinfo.
#include "files/nstream.h"

#include "base/orvantastring.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

CM_DEFINE_CLASS(NStream)

namespace {

// The host without the brackets of an IPv6 address.
std::string bareHost(const char* host) {
    std::string text(host ? host : "");
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    return text;
}

int connectTo(const addrinfo& address) {
    const int descriptor = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (descriptor < 0) return -1;
    int result;
    do {
        result = ::connect(descriptor, address.ai_addr, address.ai_addrlen);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return descriptor;
    ::close(descriptor);
    return -1;
}

}  // namespace

NStream::~NStream() { close(); }

bool NStream::connect(const char* host, uint16 port, int32 protocol) {
    if (protocol != kProtocolTcp || isConnected() || aborted.load()) return false;
    const std::string name = bareHost(host);
    if (name.empty() || port == 0) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    if (getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) return false;
    int descriptor = -1;
    for (const addrinfo* address = addresses; address && descriptor < 0; address = address->ai_next)
        descriptor = connectTo(*address);
    freeaddrinfo(addresses);
    if (descriptor < 0) return false;
    const std::lock_guard guard(socketLock);
    if (aborted.load()) {
        ::close(descriptor);
        return false;
    }
    socket.store(descriptor);
    atEnd = false;
    return true;
}

bool NStream::close() {
    const std::lock_guard guard(socketLock);
    const int descriptor = socket.exchange(-1);
    if (descriptor < 0) return false;
    atEnd = true;
    return ::close(descriptor) == 0;
}

void NStream::abort() {
    const std::lock_guard guard(socketLock);
    aborted.store(true);
    const int descriptor = socket.load();
    if (descriptor >= 0) ::shutdown(descriptor, SHUT_RDWR);
}

bool NStream::fill() {
    const int descriptor = socket.load();
    if (atEnd || descriptor < 0 || aborted.load()) {
        atEnd = true;
        return false;
    }
    ssize_t count;
    do {
        count = ::recv(descriptor, buffer.data(), buffer.size(), 0);
    } while (count < 0 && errno == EINTR && !aborted.load());
    if (count <= 0 || aborted.load()) {
        atEnd = true;
        return false;
    }
    bufferStart = 0;
    bufferEnd = int32(count);
    return true;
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
    if (bufferStart == bufferEnd && !fill()) return isConnected() || bytesRead > 0 ? 0 : -1;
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
    if (descriptor < 0 || !data || size <= 0 || aborted.load()) return -1;
    const auto* bytes = static_cast<const char*>(data);
    int64 sent = 0;
    while (sent < size) {
        const ssize_t count = ::send(descriptor, bytes + sent, size_t(size - sent), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        sent += count;
    }
    return sent > 0 ? sent : -1;
}

int64 NStream::seek(int64, int32) { return -1; }
