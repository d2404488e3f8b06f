// Test kit: a small HTTP server on 127.0.0.1 and an ephemeral port. It
// answers one connection per scripted response, in order, records each
// request and then stops by itself; every wait is bounded, so a client that
// misbehaves fails the test instead of hanging it.
#pragma once

#include "files/tests/loopbacklistener.h"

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
    // A response that sends nothing and holds the connection until the client
    // goes; at the end of a response, what comes before it is sent first.
    static inline const std::string kHold = "<hold>";
    static constexpr int kWaitMs = 5000;
    static constexpr size_t kMaxRequest = 65536;

    LoopbackHttpServer() = default;
    ~LoopbackHttpServer() {
        listener.shutdown();
        if (worker.joinable()) worker.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Serves the responses, one connection each.
    void start(std::vector<std::string> responses) {
        script = std::move(responses);
        worker = std::thread([this] { serve(); });
    }

    uint16_t port() const { return listener.port(); }
    std::string authority() const { return "127.0.0.1:" + std::to_string(port()); }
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
            const int client = listener.accept(kWaitMs);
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
        const bool hold = response.size() >= kHold.size() &&
                          response.compare(response.size() - kHold.size(), kHold.size(), kHold) == 0;
        const size_t length = hold ? response.size() - kHold.size() : response.size();
        LoopbackListener::sendAll(client, response.data(), length);
        if (hold) {
            pollfd gone{client, POLLIN, 0};
            ::poll(&gone, 1, kWaitMs);
        }
    }

    LoopbackListener listener;
    std::vector<std::string> script;
    std::thread worker;
    std::mutex lock;
    std::vector<std::string> received;
};
