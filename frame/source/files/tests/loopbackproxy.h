// Test kit: a small HTTP proxy on 127.0.0.1 and an ephemeral port. It serves
// a given number of connections, one after the other, and records each
// request header. "GET http://host:port/path" is forwarded to that server
// as "GET /path" (without the proxy's login), "CONNECT host:port" opens a
// tunnel; both then relay bytes until one side closes. With a login set, a
// request without that Basic login is answered 407. It only connects to
// loopback addresses, and every wait is bounded.
#pragma once

#include "files/tests/loopbacklistener.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackProxy {
public:
    static constexpr int kWaitMs = 5000;

    LoopbackProxy() = default;
    ~LoopbackProxy() {
        listener.shutdown();
        if (worker.joinable()) worker.join();
    }
    LoopbackProxy(const LoopbackProxy&) = delete;
    LoopbackProxy& operator=(const LoopbackProxy&) = delete;

    // Serves that many connections; a non-empty basicLogin (the Base64 form
    // of user:password) must come with each request.
    void start(int connections, std::string basicLogin = "") {
        login = std::move(basicLogin);
        worker = std::thread([this, connections] {
            for (int i = 0; i < connections; ++i) {
                const int client = listener.accept(kWaitMs);
                if (client < 0) return;
                serve(client);
                ::close(client);
            }
        });
    }

    uint16_t port() const { return listener.port(); }
    std::vector<std::string> finish() {
        if (worker.joinable()) worker.join();
        const std::lock_guard guard(lock);
        return received;
    }

private:
    static std::string readHeader(int client) {
        std::string header;
        char byte;
        while (header.find("\r\n\r\n") == std::string::npos && header.size() < 65536) {
            pollfd ready{client, POLLIN, 0};
            if (::poll(&ready, 1, kWaitMs) <= 0 || ::recv(client, &byte, 1, 0) != 1) break;
            header.push_back(byte);
        }
        return header;
    }

    static void sendAll(int socket, const std::string& text) { LoopbackListener::sendAll(socket, text); }

    // "host:port" of a loopback address; -1 for anything else.
    static int connectTo(const std::string& authority) {
        const size_t colon = authority.rfind(':');
        if (colon == std::string::npos || authority.substr(0, colon) != "127.0.0.1") return -1;
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = LoopbackListener::loopbackAddress(uint16_t(std::atoi(authority.c_str() + colon + 1)));
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return server;
        ::close(server);
        return -1;
    }

    static void relay(int a, int b) {
        char block[4096];
        for (;;) {
            pollfd ready[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
            if (::poll(ready, 2, kWaitMs) <= 0) return;
            for (int side = 0; side < 2; ++side) {
                if (!ready[side].revents) continue;
                const ssize_t count = ::recv(ready[side].fd, block, sizeof block, 0);
                if (count <= 0) return;
                sendAll(ready[1 - side].fd, std::string(block, size_t(count)));
            }
        }
    }

    void serve(int client) {
        const std::string header = readHeader(client);
        {
            const std::lock_guard guard(lock);
            received.push_back(header);
        }
        const std::string loginLine = "Proxy-Authorization: Basic " + login + "\r\n";
        if (!login.empty() && header.find(loginLine) == std::string::npos) {
            sendAll(client, "HTTP/1.0 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"p\"\r\n\r\n");
            return;
        }
        const size_t space = header.find(' ');
        const size_t target = space + 1;
        const size_t targetEnd = header.find(' ', target);
        if (space == std::string::npos || targetEnd == std::string::npos) return;
        const std::string method = header.substr(0, space);
        std::string url = header.substr(target, targetEnd - target);
        if (method == "CONNECT") {
            const int server = connectTo(url);
            if (server < 0) return sendAll(client, "HTTP/1.0 502 Bad Gateway\r\n\r\n");
            sendAll(client, "HTTP/1.0 200 Connection established\r\n\r\n");
            relay(client, server);
            ::close(server);
            return;
        }
        const std::string scheme = "http://";
        if (url.compare(0, scheme.size(), scheme) != 0) return sendAll(client, "HTTP/1.0 400 Bad Request\r\n\r\n");
        url.erase(0, scheme.size());
        const size_t slash = url.find('/');
        const int server = connectTo(url.substr(0, slash));
        if (server < 0) return sendAll(client, "HTTP/1.0 502 Bad Gateway\r\n\r\n");
        sendAll(server, method + " " + (slash == std::string::npos ? "/" : url.substr(slash)) +
                            forwardedHeader(header.substr(targetEnd)));
        relay(client, server);
        ::close(server);
    }

    // The rest of the request header without the proxy's own login.
    static std::string forwardedHeader(const std::string& rest) {
        std::string out;
        for (size_t at = 0; at < rest.size();) {
            const size_t end = rest.find("\r\n", at);
            const size_t next = end == std::string::npos ? rest.size() : end + 2;
            const std::string line = rest.substr(at, next - at);
            if (line.rfind("Proxy-Authorization:", 0) != 0) out += line;
            at = next;
        }
        return out;
    }

    LoopbackListener listener;
    std::string login;
    std::thread worker;
    std::mutex lock;
    std::vector<std::string> received;
};
