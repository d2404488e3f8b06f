// Test kit for the HTTP client: a scripted login prompt, a secret store in
// memory, and a fixture that registers the URL protocols and writes the
// handler's settings group, putting everything back afterwards.
#pragma once

#include "files/furl.h"
#include "files/furlhttphandler.h"
#include "files/httphandlerdefaults.h"
#include "files/tests/urlprotocols.h"
#include "platform/secrets/secretstore.h"
#include "services/fdefaultpool.h"
#include "services/ulogindialog.h"
#include "storage/fstream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>

namespace httptest {

// The whole body as the stream gives it, and the last read's result.
inline std::string readBody(FStream* stream, int64* lastResult = nullptr) {
    std::string body;
    char chunk[256];
    int64 count;
    while ((count = stream->readRaw(chunk, sizeof chunk)) > 0) body.append(chunk, size_t(count));
    if (lastResult) *lastResult = count;
    return body;
}

inline bool holds(const std::string& request, const std::string& line) {
    return request.find(line + "\r\n") != std::string::npos;
}

// Answers the login prompt as scripted and counts how often it was shown.
class ScriptedLogin : public ILoginPresenter {
public:
    bool askLogin(const char* title, const char* message, Orvanta::String& user, Orvanta::String& password) override {
        ++shown;
        lastTitle = title;
        hadWarning = message && *message;
        user.assign(name.c_str());
        password.assign(secret.c_str());
        return confirm;
    }
    bool confirm = true;
    std::string name = "user";
    std::string secret = "pw";
    std::atomic<int> shown{0};
    std::string lastTitle;
    bool hadWarning = false;
};

// A secret store in memory; without a service it answers like a desktop
// where none runs.
class MemorySecretStore : public plat::secrets::SecretStore {
public:
    using Status = plat::secrets::Status;
    Status put(std::string_view service, std::string_view account, std::string_view,
               std::string_view secret) override {
        if (!serviceRuns) return Status::kUnavailable;
        secrets[key(service, account)] = secret;
        return Status::kOk;
    }
    Status fetch(std::string_view service, std::string_view account, std::string& out) override {
        if (!serviceRuns) return Status::kUnavailable;
        const auto found = secrets.find(key(service, account));
        if (found == secrets.end()) return Status::kNotFound;
        out = found->second;
        return Status::kOk;
    }
    Status erase(std::string_view service, std::string_view account) override {
        if (!serviceRuns) return Status::kUnavailable;
        return secrets.erase(key(service, account)) ? Status::kOk : Status::kNotFound;
    }

    bool serviceRuns = true;
    std::map<std::string, std::string> secrets;

private:
    static std::string key(std::string_view service, std::string_view account) {
        return std::string(service) + "|" + std::string(account);
    }
};

class HttpClient : public ::testing::Test {
protected:
    void SetUp() override {
        registerUrlProtocols();
        previousLogin = ULoginDialog::setPresenter(&login);
        previousStore = plat::secrets::replaceStore(&secrets);
        HttpHandlerDefaults::reload();
    }
    void TearDown() override {
        FDefaultPool::instance().removeGroup(HttpHandlerDefaults::kGroup, 0);
        HttpHandlerDefaults::reload();
        plat::secrets::replaceStore(previousStore);
        ULoginDialog::setPresenter(previousLogin);
    }

    // The handler's settings group, made when missing; reload() hands its
    // values to the handlers.
    static FDefaults& settings() {
        return *FDefaultPool::instance().getGroup(HttpHandlerDefaults::kGroup, 0, true);
    }
    static void useProxy(uint16 port, const char* user = "puser") {
        settings().setInt(HttpHandlerDefaults::kUseProxyKey, 1);
        settings().setString(HttpHandlerDefaults::kProxyHostKey, "127.0.0.1");
        settings().setInt(HttpHandlerDefaults::kProxyPortKey, port);
        settings().setString(HttpHandlerDefaults::kProxyUserKey, user);
        HttpHandlerDefaults::reload();
    }
    static void setTimeouts(int32 connectMs, int32 readMs) {
        settings().setInt(HttpHandlerDefaults::kConnectTimeoutKey, connectMs);
        settings().setInt(HttpHandlerDefaults::kReadTimeoutKey, readMs);
        HttpHandlerDefaults::reload();
    }

    // Opens the URL's stream; null when the open failed.
    static FStream* open(FUrl& url) {
        void* stream = nullptr;
        if (url.openStream(&stream) != kResultOk) return nullptr;
        return url.getCurrentHandler()->getStream();
    }
    static FUrlHttpHandler* handlerOf(FUrl& url) { return static_cast<FUrlHttpHandler*>(url.getCurrentHandler()); }
    static std::string errorOf(FUrl& url) {
        const char* text = handlerOf(url)->getErrorText();
        return text ? text : "";
    }

    ScriptedLogin login;
    MemorySecretStore secrets;
    ILoginPresenter* previousLogin = nullptr;
    plat::secrets::SecretStore* previousStore = nullptr;
};

}  // namespace httptest
