// Test kit: an HTTPS server on 127.0.0.1 and an ephemeral port with a given
// certificate. Like LoopbackHttpServer it answers one connection per
// scripted response and records each request; a connection whose handshake
// fails is recorded as kNoHandshake with the bytes the client sent first.
// Every wait is bounded.
#pragma once

#include "files/tests/loopbacklistener.h"
#include "files/tests/testauthority.h"

#include <gnutls/gnutls.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackTlsServer {
public:
    static inline const std::string kNoHandshake = "<no handshake>";
    static constexpr int kWaitMs = 5000;

    explicit LoopbackTlsServer(const TestCertificate& identity) {
        gnutls_certificate_allocate_credentials(&credentials);
        const gnutls_datum_t certificate{reinterpret_cast<unsigned char*>(const_cast<char*>(identity.certificate.data())),
                                         unsigned(identity.certificate.size())};
        const gnutls_datum_t key{reinterpret_cast<unsigned char*>(const_cast<char*>(identity.key.data())),
                                 unsigned(identity.key.size())};
        gnutls_certificate_set_x509_key_mem(credentials, &certificate, &key, GNUTLS_X509_FMT_PEM);
    }
    ~LoopbackTlsServer() {
        listener.shutdown();
        if (worker.joinable()) worker.join();
        gnutls_certificate_free_credentials(credentials);
    }
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    void start(std::vector<std::string> responses) {
        script = std::move(responses);
        worker = std::thread([this] {
            for (const std::string& response : script) {
                const int client = listener.accept(kWaitMs);
                if (client < 0) return;
                answer(client, response);
                ::close(client);
            }
        });
    }

    uint16_t port() const { return listener.port(); }
    std::string authority() const { return "127.0.0.1:" + std::to_string(port()); }
    std::string url(const std::string& path) const { return "https://" + authority() + "/" + path; }
    std::vector<std::string> finish() {
        if (worker.joinable()) worker.join();
        const std::lock_guard guard(lock);
        return received;
    }

private:
    void record(const std::string& text) {
        const std::lock_guard guard(lock);
        received.push_back(text);
    }

    void answer(int client, const std::string& response) {
        timeval timeout{kWaitMs / 1000, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        // What the client sends first, looked at without taking it.
        char first[256];
        const ssize_t peeked = ::recv(client, first, sizeof first, MSG_PEEK);
        gnutls_session_t session;
        gnutls_init(&session, GNUTLS_SERVER);
        gnutls_set_default_priority(session);
        gnutls_credentials_set(session, GNUTLS_CRD_CERTIFICATE, credentials);
        gnutls_transport_set_int(session, client);
        gnutls_transport_set_push_function(session, [](gnutls_transport_ptr_t socket, const void* data, size_t size) {
            return ::send(int(reinterpret_cast<intptr_t>(socket)), data, size, MSG_NOSIGNAL);
        });
        gnutls_handshake_set_timeout(session, kWaitMs);
        int result;
        do {
            result = gnutls_handshake(session);
        } while (result < 0 && !gnutls_error_is_fatal(result));
        if (result < 0) {
            record(kNoHandshake + std::string(first, peeked > 0 ? size_t(peeked) : 0));
        } else {
            std::string request;
            char chunk[1024];
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
                const ssize_t count = gnutls_record_recv(session, chunk, sizeof chunk);
                if (count <= 0) break;
                request.append(chunk, size_t(count));
            }
            record(request);
            for (size_t sent = 0; sent < response.size();) {
                const ssize_t count = gnutls_record_send(session, response.data() + sent, response.size() - sent);
                if (count <= 0) break;
                sent += size_t(count);
            }
            gnutls_bye(session, GNUTLS_SHUT_WR);
        }
        gnutls_deinit(session);
    }

    gnutls_certificate_credentials_t credentials = nullptr;
    LoopbackListener listener;
    std::vector<std::string> script;
    std::thread worker;
    std::mutex lock;
    std::vector<std::string> received;
};
