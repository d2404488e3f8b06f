// A server on 127.0.0.1 and a port of its own that answers every connection
// with the same bytes: it reads the request (up to its blank line, bounded
// in size and time), sends the reply and closes. One connection at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace fuzz {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // [any-thread] What the next connections get.
    void setReply(std::string bytes);
    // 0 when the server could not start.
    uint16_t port() const { return portNumber; }

private:
    void serve();
    void answer(int client);

    int listener = -1;
    uint16_t portNumber = 0;
    std::atomic<bool> stopping{false};
    std::mutex lock;
    std::string reply;
    std::thread worker;
};

}  // namespace fuzz
