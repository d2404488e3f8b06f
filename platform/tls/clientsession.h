// A TLS client session over a connected, non-blocking socket: the handshake
// with the certificate checked against the trusted authorities and the host
// name, then encrypted reads and writes. A certificate that does not verify
// ends the handshake; nothing is ever sent in the clear instead.
//
// The session never waits: each operation answers what it needs (kWantRead,
// kWantWrite) and the owner polls the socket and calls again. The trusted
// authorities are the system's unless a test installs its own.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace plat::tls {

enum class Progress { kDone, kWantRead, kWantWrite, kClosed, kFailed };

// Why a handshake failed.
enum class Refusal {
    kNone,
    kUnknownAuthority,  // not signed by a trusted authority (or by itself)
    kExpired,
    kNotYetValid,
    kWrongHost,  // made out for another host name
    kRevoked,
    kInsecure,   // signed with an algorithm too weak to trust
    kNoCertificate,
    kHandshake,  // no common protocol, or the peer broke off
};

class ClientSession {
public:
    // [owner-thread] For the socket (not owned) of a connection to hostName,
    // a DNS name or an IP address (IPv6 without brackets).
    ClientSession(int descriptor, std::string_view hostName);
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;
    ~ClientSession();

    // [owner-thread] Advances the handshake; kDone once the peer is verified.
    // On kFailed, refusal() says why.
    Progress handshake();
    Refusal refusal() const { return refused; }
    // [owner-thread] Up to size bytes into buffer, count in done; kClosed at the end of the data.
    Progress read(void* buffer, size_t size, size_t& done);
    // [owner-thread] Up to size bytes from data, count in done.
    Progress write(const void* data, size_t size, size_t& done);
    // [owner-thread] Tells the peer the session ends, without waiting.
    void close();

private:
    struct State;
    Progress pending() const;

    std::unique_ptr<State> state;
    Refusal refused = Refusal::kNone;
};

// [main-thread] Trusts exactly the authorities of the PEM text in place of
// the system's (tests); an empty text goes back to the system's. Sessions
// begun before keep what they had. False when the text holds no certificate.
bool setTrustedAuthorities(std::string_view pem);

}  // namespace plat::tls
