// TLS client sessions over GnuTLS. The credentials (the trusted authorities)
// are shared by every session and replaced as a whole, so a session keeps
// the set it began with. The host name is checked by GnuTLS during the
// handshake (gnutls_session_set_verify_cert), against DNS names or, for an
// address, against the certificate's IP addresses.
#include "platform/tls/clientsession.h"

#include <arpa/inet.h>
#include <gnutls/gnutls.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdio>

#include <mutex>

namespace plat::tls {
namespace {

struct Credentials {
    gnutls_certificate_credentials_t handle = nullptr;
    bool usable = false;

    explicit Credentials(std::string_view pem) {
        if (gnutls_certificate_allocate_credentials(&handle) < 0) return;
        int loaded;
        if (pem.empty()) {
            loaded = gnutls_certificate_set_x509_system_trust(handle);
        } else {
            gnutls_datum_t data{reinterpret_cast<unsigned char*>(const_cast<char*>(pem.data())),
                                unsigned(pem.size())};
            loaded = gnutls_certificate_set_x509_trust_mem(handle, &data, GNUTLS_X509_FMT_PEM);
        }
        // Without readable system authorities nothing verifies, and every
        // handshake fails with an unknown authority.
        if (pem.empty() && loaded < 0)
            std::fprintf(stderr, "lumora: the system's trusted certificates could not be read: %s\n",
                         gnutls_strerror(loaded));
        usable = pem.empty() || loaded > 0;
    }
    ~Credentials() {
        if (handle) gnutls_certificate_free_credentials(handle);
    }
    Credentials(const Credentials&) = delete;
    Credentials& operator=(const Credentials&) = delete;
};

std::mutex gCredentialsLock;
std::shared_ptr<Credentials> gCredentials;

std::shared_ptr<Credentials> currentCredentials() {
    const std::lock_guard guard(gCredentialsLock);
    if (!gCredentials) gCredentials = std::make_shared<Credentials>(std::string_view());
    return gCredentials;
}

// Sends without raising SIGPIPE when the peer has gone.
ssize_t sendQuietly(gnutls_transport_ptr_t descriptor, const void* data, size_t size) {
    return ::send(int(reinterpret_cast<intptr_t>(descriptor)), data, size, MSG_NOSIGNAL);
}

bool isAddress(const std::string& host) {
    unsigned char bytes[16];
    return inet_pton(AF_INET, host.c_str(), bytes) == 1 || inet_pton(AF_INET6, host.c_str(), bytes) == 1;
}

// The most telling cause among GnuTLS's verification flags.
Refusal refusalOf(unsigned status) {
    if (status & GNUTLS_CERT_UNEXPECTED_OWNER) return Refusal::kWrongHost;
    if (status & GNUTLS_CERT_REVOKED) return Refusal::kRevoked;
    if (status & (GNUTLS_CERT_SIGNER_NOT_FOUND | GNUTLS_CERT_SIGNER_NOT_CA)) return Refusal::kUnknownAuthority;
    if (status & GNUTLS_CERT_EXPIRED) return Refusal::kExpired;
    if (status & GNUTLS_CERT_NOT_ACTIVATED) return Refusal::kNotYetValid;
    if (status & GNUTLS_CERT_INSECURE_ALGORITHM) return Refusal::kInsecure;
    return Refusal::kUnknownAuthority;
}

}  // namespace

struct ClientSession::State {
    std::shared_ptr<Credentials> credentials = currentCredentials();
    gnutls_session_t session = nullptr;
    std::string host;
    bool ready = false;
};

ClientSession::ClientSession(int descriptor, std::string_view hostName) : state(std::make_unique<State>()) {
    state->host.assign(hostName);
    if (!state->credentials->usable || state->host.empty() ||
        gnutls_init(&state->session, GNUTLS_CLIENT | GNUTLS_NONBLOCK) < 0) {
        state->session = nullptr;
        return;
    }
    gnutls_session_t session = state->session;
    const bool configured =
        gnutls_set_default_priority(session) >= 0 &&
        gnutls_credentials_set(session, GNUTLS_CRD_CERTIFICATE, state->credentials->handle) >= 0 &&
        (isAddress(state->host) ||
         gnutls_server_name_set(session, GNUTLS_NAME_DNS, state->host.data(), state->host.size()) >= 0);
    if (!configured) {
        gnutls_deinit(session);
        state->session = nullptr;
        return;
    }
    gnutls_session_set_verify_cert(session, state->host.c_str(), 0);
    gnutls_transport_set_int(session, descriptor);
    gnutls_transport_set_push_function(session, &sendQuietly);
}

ClientSession::~ClientSession() {
    if (state->session) gnutls_deinit(state->session);
}

Progress ClientSession::pending() const {
    return gnutls_record_get_direction(state->session) == 0 ? Progress::kWantRead : Progress::kWantWrite;
}

Progress ClientSession::handshake() {
    if (!state->session) {
        refused = Refusal::kHandshake;
        return Progress::kFailed;
    }
    if (state->ready) return Progress::kDone;
    const int result = gnutls_handshake(state->session);
    if (result == GNUTLS_E_SUCCESS) {
        state->ready = true;
        return Progress::kDone;
    }
    if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED) return pending();
    if (result == GNUTLS_E_CERTIFICATE_VERIFICATION_ERROR)
        refused = refusalOf(gnutls_session_get_verify_cert_status(state->session));
    else if (result == GNUTLS_E_NO_CERTIFICATE_FOUND)
        refused = Refusal::kNoCertificate;
    else
        refused = Refusal::kHandshake;
    return Progress::kFailed;
}

Progress ClientSession::read(void* buffer, size_t size, size_t& done) {
    done = 0;
    if (!state->ready) return Progress::kFailed;
    const ssize_t result = gnutls_record_recv(state->session, buffer, size);
    if (result > 0) {
        done = size_t(result);
        return Progress::kDone;
    }
    // A peer that closes without saying so ends the data as well; the
    // announced length tells the reader whether anything is missing.
    if (result == 0 || result == GNUTLS_E_PREMATURE_TERMINATION) return Progress::kClosed;
    if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED) return pending();
    return Progress::kFailed;
}

Progress ClientSession::write(const void* data, size_t size, size_t& done) {
    done = 0;
    if (!state->ready) return Progress::kFailed;
    const ssize_t result = gnutls_record_send(state->session, data, size);
    if (result > 0) {
        done = size_t(result);
        return Progress::kDone;
    }
    if (result == GNUTLS_E_AGAIN || result == GNUTLS_E_INTERRUPTED) return pending();
    return Progress::kFailed;
}

void ClientSession::close() {
    if (state->ready) gnutls_bye(state->session, GNUTLS_SHUT_WR);
    state->ready = false;
}

bool setTrustedAuthorities(std::string_view pem) {
    auto replacement = std::make_shared<Credentials>(pem);
    if (!replacement->usable) return false;
    const std::lock_guard guard(gCredentialsLock);
    gCredentials = std::move(replacement);
    return true;
}

}  // namespace plat::tls
