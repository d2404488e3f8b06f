// Test kit: a small HTTP server on 127.0.0.1 and an ephemeral port. It
// answers one connection per scripted response, in order, records each
// request and then stops by itself; every wait is bounded, so a client that
// misbehaves fails the test instead of hanging it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    // A response that sends nothing and holds the connection until the client goes.
    static inline const std::string kHold = "<hold>";
    static constexpr int kWaitMs = 5000;
    static constexpr size_t kMaxRequest = 65536;

    LoopbackHttpServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        portNumber = ntohs(address.sin_port);
    }
    ~LoopbackHttpServer() {
        if (listener >= 0) ::shutdown(listener, SHUT_RDWR);
        if (worker.joinable()) worker.join();
        if (listener >= 0) ::close(listener);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Serves the responses, one connection each.
    void start(std::vector<std::string> responses) {
        script = std::move(responses);
        worker = std::thread([this] { serve(); });
    }

    uint16_t port() const { return portNumber; }
    std::string authority() const { return "127.0.0.1:" + std::to_string(portNumber); }
    std::string url(const std::string& path) const { return "http://" + authority() + "/" + path; }

    std::vector<std::string> requests() {
        const std::lock_guard guard(lock);
        return received;
    }
    // The requests received so far, after waiting for the server to finish.
    std::vector<std::string> finish() {
        if (worker.joinable()) worker.join();
        return requests();
    }

private:
    void serve() {
        for (const std::string& response : script) {
            pollfd waiting{listener, POLLIN, 0};
            if (::poll(&waiting, 1, kWaitMs) <= 0 || !(waiting.revents & POLLIN)) return;
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            answer(client, response);
            ::close(client);
        }
    }

    void answer(int client, const std::string& response) {
        timeval timeout{kWaitMs / 1000, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        std::string request;
        char chunk[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequest) {
            const ssize_t count = ::recv(client, chunk, sizeof chunk, 0);
            if (count <= 0) break;
            request.append(chunk, size_t(count));
        }
        {
            const std::lock_guard guard(lock);
            received.push_back(request);
        }
        if (response == kHold) {
            pollfd gone{client, POLLIN, 0};
            ::poll(&gone, 1, kWaitMs);
            return;
        }
        for (size_t sent = 0; sent < response.size();) {
            const ssize_t count = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (count <= 0) break;
            sent += size_t(count);
        }
    }

    int listener = -1;
    uint16_t portNumber = 0;
    std::vector<std::string> script;
    std::thread worker;
    std::mutex lock;
    std::vector<std::string> received;
};
