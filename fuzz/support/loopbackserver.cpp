// The loopback server of the HTTP reply target.
#include "loopbackserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fuzz {

namespace {

constexpr int kPollMs = 100;
constexpr int kRequestWaitMs = 1000;
constexpr size_t kMaxRequest = 65536;

}  // namespace

LoopbackServer::LoopbackServer() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    portNumber = ntohs(address.sin_port);
    worker = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    stopping = true;
    if (worker.joinable()) worker.join();
    if (listener >= 0) ::close(listener);
}

void LoopbackServer::setReply(std::string bytes) {
    const std::lock_guard guard(lock);
    reply = std::move(bytes);
}

void LoopbackServer::serve() {
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0 || !(waiting.revents & POLLIN)) continue;
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        answer(client);
        ::close(client);
    }
}

void LoopbackServer::answer(int client) {
    std::string request;
    char block[4096];
    while (request.size() < kMaxRequest && request.find("\r\n\r\n") == std::string::npos) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, kRequestWaitMs) <= 0) break;
        const ssize_t got = ::recv(client, block, sizeof block, 0);
        if (got <= 0) break;
        request.append(block, size_t(got));
    }
    std::string bytes;
    {
        const std::lock_guard guard(lock);
        bytes = reply;
    }
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t put = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) break;
        sent += size_t(put);
    }
    ::shutdown(client, SHUT_WR);
}

}  // namespace fuzz
