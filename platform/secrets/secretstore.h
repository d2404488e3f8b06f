// The desktop's secret store: passwords kept by the session's secret
// service (over D-Bus, through libsecret), never in our own files. A secret
// is found by a service name and an account within it.
//
// Where no secret service answers (a headless machine, CI), the process's
// store keeps what it is given in memory until the program ends and says so
// (kSessionOnly): nothing is ever written anywhere in the clear. Tests
// replace the secret service behind it with their own.
#pragma once

#include <string>
#include <string_view>

namespace plat::secrets {

enum class Status {
    kOk,           // kept by (or found in) the secret service
    kSessionOnly,  // no secret service answers: kept in (or found in) memory until the program ends
    kNotFound,
    kUnavailable,  // no secret service answers, and memory holds nothing either
};

class SecretStore {
public:
    virtual ~SecretStore() = default;

    // [any-thread] Keeps the secret under (service, account), replacing one
    // kept there before. The label names it in the desktop's keyring.
    virtual Status put(std::string_view service, std::string_view account, std::string_view label,
                       std::string_view secret) = 0;
    // [any-thread] The secret kept under (service, account) into out.
    virtual Status fetch(std::string_view service, std::string_view account, std::string& out) = 0;
    // [any-thread] Forgets the secret; kNotFound when there was none.
    virtual Status erase(std::string_view service, std::string_view account) = 0;
};

// [any-thread] The store of the process: the secret service (the installed
// replacement, else the desktop's), with memory standing in where it does
// not answer.
SecretStore& store();

// [main-thread] Installs a secret service in place of the desktop's (tests);
// null goes back to the desktop's. Answers the replacement installed before.
SecretStore* replaceStore(SecretStore* replacement);

}  // namespace plat::secrets
