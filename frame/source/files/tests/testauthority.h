// Test kit: a certificate authority made in the test with GnuTLS, and the
// server certificates it issues (for an IP address or a host name, valid
// now or expired), all as PEM text.
#pragma once

#include <arpa/inet.h>
#include <gnutls/gnutls.h>
#include <gnutls/x509.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

struct TestCertificate {
    std::string certificate;
    std::string key;
};

class TestAuthority {
public:
    static constexpr time_t kDay = 24 * 60 * 60;

    explicit TestAuthority(const char* name) {
        key = newKey();
        gnutls_x509_crt_init(&certificate);
        describe(certificate, name, key, std::time(nullptr) - kDay, std::time(nullptr) + 30 * kDay);
        gnutls_x509_crt_set_basic_constraints(certificate, 1, -1);
        gnutls_x509_crt_set_key_usage(certificate, GNUTLS_KEY_KEY_CERT_SIGN | GNUTLS_KEY_CRL_SIGN);
        gnutls_x509_crt_sign2(certificate, certificate, key, GNUTLS_DIG_SHA256, 0);
    }
    ~TestAuthority() {
        gnutls_x509_crt_deinit(certificate);
        gnutls_x509_privkey_deinit(key);
    }
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    std::string pem() const { return exportCertificate(certificate); }

    // A server certificate for an IPv4 address ("127.0.0.1") or a DNS name,
    // valid from notBefore to notAfter.
    TestCertificate issue(const char* subject, time_t notBefore, time_t notAfter) const {
        gnutls_x509_privkey_t serverKey = newKey();
        gnutls_x509_crt_t server;
        gnutls_x509_crt_init(&server);
        describe(server, subject, serverKey, notBefore, notAfter);
        unsigned char address[4];
        if (inet_pton(AF_INET, subject, address) == 1)
            gnutls_x509_crt_set_subject_alt_name(server, GNUTLS_SAN_IPADDRESS, address, sizeof address,
                                                 GNUTLS_FSAN_APPEND);
        else
            gnutls_x509_crt_set_subject_alt_name(server, GNUTLS_SAN_DNSNAME, subject, unsigned(std::strlen(subject)),
                                                 GNUTLS_FSAN_APPEND);
        gnutls_x509_crt_set_basic_constraints(server, 0, -1);
        gnutls_x509_crt_set_key_usage(server, GNUTLS_KEY_DIGITAL_SIGNATURE);
        gnutls_x509_crt_set_key_purpose_oid(server, GNUTLS_KP_TLS_WWW_SERVER, 0);
        gnutls_x509_crt_sign2(server, certificate, key, GNUTLS_DIG_SHA256, 0);
        TestCertificate result{exportCertificate(server), exportKey(serverKey)};
        gnutls_x509_crt_deinit(server);
        gnutls_x509_privkey_deinit(serverKey);
        return result;
    }
    TestCertificate issueValid(const char* subject) const {
        return issue(subject, std::time(nullptr) - kDay, std::time(nullptr) + kDay);
    }

private:
    static gnutls_x509_privkey_t newKey() {
        gnutls_x509_privkey_t made;
        gnutls_x509_privkey_init(&made);
        gnutls_x509_privkey_generate(made, GNUTLS_PK_ECDSA, GNUTLS_CURVE_TO_BITS(GNUTLS_ECC_CURVE_SECP256R1), 0);
        return made;
    }

    static void describe(gnutls_x509_crt_t made, const char* name, gnutls_x509_privkey_t ownKey, time_t notBefore,
                         time_t notAfter) {
        static unsigned serial = 1;
        const unsigned char serialBytes[2] = {uint8_t(serial >> 8), uint8_t(serial)};
        ++serial;
        gnutls_x509_crt_set_version(made, 3);
        gnutls_x509_crt_set_serial(made, serialBytes, sizeof serialBytes);
        gnutls_x509_crt_set_activation_time(made, notBefore);
        gnutls_x509_crt_set_expiration_time(made, notAfter);
        gnutls_x509_crt_set_dn_by_oid(made, GNUTLS_OID_X520_COMMON_NAME, 0, name, unsigned(std::strlen(name)));
        gnutls_x509_crt_set_key(made, ownKey);
    }

    static std::string exportCertificate(gnutls_x509_crt_t made) {
        gnutls_datum_t data{};
        gnutls_x509_crt_export2(made, GNUTLS_X509_FMT_PEM, &data);
        std::string text(reinterpret_cast<char*>(data.data), data.size);
        gnutls_free(data.data);
        return text;
    }
    static std::string exportKey(gnutls_x509_privkey_t made) {
        gnutls_datum_t data{};
        gnutls_x509_privkey_export2(made, GNUTLS_X509_FMT_PEM, &data);
        std::string text(reinterpret_cast<char*>(data.data), data.size);
        gnutls_free(data.data);
        return text;
    }

    gnutls_x509_privkey_t key;
    gnutls_x509_crt_t certificate;
};
