// The secret store over libsecret: one schema whose items carry the service
// and the account as attributes, kept in the default collection (the login
// keyring). Calls are synchronous; a missing session bus or secret service
// shows up as an error of the call, reported as kUnavailable, and the store
// of the process then keeps the secret in memory.
#include "platform/secrets/secretstore.h"

#include <libsecret/secret.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace plat::secrets {
namespace {

const SecretSchema* schema() {
    static const SecretSchema instance = {
        "org.lumora.Secret",
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &instance;
}

// Consumes the error of a call: kUnavailable when there was one.
bool failed(GError* error) {
    if (!error) return false;
    g_error_free(error);
    return true;
}

class DesktopStore : public SecretStore {
public:
    Status put(std::string_view service, std::string_view account, std::string_view label,
               std::string_view secret) override {
        const std::string s(service), a(account), l(label), p(secret);
        GError* error = nullptr;
        const gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, l.c_str(), p.c_str(),
                                                           nullptr, &error, "service", s.c_str(), "account",
                                                           a.c_str(), nullptr);
        if (failed(error) || !stored) return Status::kUnavailable;
        return Status::kOk;
    }

    Status fetch(std::string_view service, std::string_view account, std::string& out) override {
        const std::string s(service), a(account);
        GError* error = nullptr;
        gchar* found =
            secret_password_lookup_sync(schema(), nullptr, &error, "service", s.c_str(), "account", a.c_str(), nullptr);
        if (failed(error)) return Status::kUnavailable;
        if (!found) return Status::kNotFound;
        out.assign(found);
        secret_password_free(found);
        return Status::kOk;
    }

    Status erase(std::string_view service, std::string_view account) override {
        const std::string s(service), a(account);
        GError* error = nullptr;
        const gboolean removed =
            secret_password_clear_sync(schema(), nullptr, &error, "service", s.c_str(), "account", a.c_str(), nullptr);
        if (failed(error)) return Status::kUnavailable;
        return removed ? Status::kOk : Status::kNotFound;
    }
};

std::atomic<SecretStore*> gReplacement{nullptr};

SecretStore& secretService() {
    static DesktopStore desktop;
    SecretStore* replacement = gReplacement.load();
    return replacement ? *replacement : desktop;
}

// The secret service, and memory while it does not answer.
class ProcessStore : public SecretStore {
public:
    Status put(std::string_view service, std::string_view account, std::string_view label,
               std::string_view secret) override {
        const Status status = secretService().put(service, account, label, secret);
        const std::lock_guard guard(lock);
        if (status != Status::kUnavailable) {
            memory.erase(key(service, account));
            return status;
        }
        memory[key(service, account)] = secret;
        return Status::kSessionOnly;
    }

    Status fetch(std::string_view service, std::string_view account, std::string& out) override {
        const Status status = secretService().fetch(service, account, out);
        if (status != Status::kUnavailable) return status;
        const std::lock_guard guard(lock);
        const auto found = memory.find(key(service, account));
        if (found == memory.end()) return Status::kUnavailable;
        out = found->second;
        return Status::kSessionOnly;
    }

    Status erase(std::string_view service, std::string_view account) override {
        const Status status = secretService().erase(service, account);
        const std::lock_guard guard(lock);
        const bool inMemory = memory.erase(key(service, account)) > 0;
        return status == Status::kUnavailable && inMemory ? Status::kSessionOnly : status;
    }

private:
    static std::string key(std::string_view service, std::string_view account) {
        std::string text(service);
        text.push_back('\0');
        text.append(account);
        return text;
    }

    std::mutex lock;
    std::map<std::string, std::string> memory;
};

}  // namespace

SecretStore& store() {
    static ProcessStore process;
    return process;
}

SecretStore* replaceStore(SecretStore* replacement) { return gReplacement.exchange(replacement); }

}  // namespace plat::secrets
