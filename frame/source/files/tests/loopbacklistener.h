// Test kit: a listening TCP socket on 127.0.0.1 and an ephemeral port, the
// common part of the loopback servers. Every wait is bounded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

class LoopbackListener {
public:
    explicit LoopbackListener(int backlog = 8) {
        descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopbackAddress(0);
        socklen_t length = sizeof address;
        if (descriptor < 0 || ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(descriptor, backlog) != 0 ||
            ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        portNumber = ntohs(address.sin_port);
    }
    ~LoopbackListener() {
        if (descriptor >= 0) ::close(descriptor);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    static sockaddr_in loopbackAddress(uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }

    // The next connection, waiting at most waitMs; -1 when none came or the
    // listener was shut down.
    int accept(int waitMs) {
        pollfd waiting{descriptor, POLLIN, 0};
        if (::poll(&waiting, 1, waitMs) <= 0 || !(waiting.revents & POLLIN)) return -1;
        return ::accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC);
    }
    // Makes a waiting accept return.
    void shutdown() {
        if (descriptor >= 0) ::shutdown(descriptor, SHUT_RDWR);
    }

    // Sends everything, without SIGPIPE; false when the peer went.
    static bool sendAll(int socket, const char* data, size_t size) {
        for (size_t sent = 0; sent < size;) {
            const ssize_t count = ::send(socket, data + sent, size - sent, MSG_NOSIGNAL);
            if (count <= 0) return false;
            sent += size_t(count);
        }
        return true;
    }
    static bool sendAll(int socket, const std::string& text) { return sendAll(socket, text.data(), text.size()); }

    uint16_t port() const { return portNumber; }

private:
    int descriptor = -1;
    uint16_t portNumber = 0;
};
