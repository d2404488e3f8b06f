// HttpHandlerDefaults: the group read on the main thread into a locked copy,
// and the proxy password kept in the secret store.
#include "files/httphandlerdefaults.h"

#include "services/fdefaultpool.h"
#include "services/finitializer.h"
#include "platform/secrets/secretstore.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex gLock;
HttpHandlerSettings gSettings;

int32 timeout(const FDefaults& group, const char* key, int32 fallback) {
    int32 value = 0;
    return group.getInt(key, value) && value > 0 ? value : fallback;
}

HttpHandlerSettings read(const FDefaults* group) {
    HttpHandlerSettings settings;
    settings.connectTimeoutMs = HttpHandlerDefaults::kDefaultConnectTimeoutMs;
    settings.readTimeoutMs = HttpHandlerDefaults::kDefaultReadTimeoutMs;
    if (!group) return settings;
    settings.useProxy = group->intValue(HttpHandlerDefaults::kUseProxyKey) != 0;
    settings.proxyHost.assign(group->getString(HttpHandlerDefaults::kProxyHostKey));
    settings.proxyPort = group->intValue(HttpHandlerDefaults::kProxyPortKey);
    settings.useProxyAuthentication = group->intValue(HttpHandlerDefaults::kUseProxyAuthenticationKey) != 0;
    settings.proxyUser.assign(group->getString(HttpHandlerDefaults::kProxyUserKey));
    settings.connectTimeoutMs =
        timeout(*group, HttpHandlerDefaults::kConnectTimeoutKey, HttpHandlerDefaults::kDefaultConnectTimeoutMs);
    settings.readTimeoutMs =
        timeout(*group, HttpHandlerDefaults::kReadTimeoutKey, HttpHandlerDefaults::kDefaultReadTimeoutMs);
    return settings;
}

// The password belongs to one user of one proxy: changing the proxy in the
// settings never hands it to another server.
std::string account(const HttpHandlerSettings& settings) {
    return std::string(settings.proxyUser.text()) + "@" + settings.proxyHost.text() + ":" +
           std::to_string(settings.proxyPort);
}

void moveOldPassword(FDefaults& group, const HttpHandlerSettings& settings) {
    const char* old = group.getString(HttpHandlerDefaults::kOldProxyPasswordKey);
    if (!old) return;
    if (HttpHandlerDefaults::storeProxyPassword(settings, old) == plat::secrets::Status::kUnavailable) return;
    group.remove(HttpHandlerDefaults::kOldProxyPasswordKey);
    std::fprintf(stderr, "lumora: the proxy password was removed from the settings file\n");
}

bool registerHooks() {
    FDefaultPool::addLoadHook(&HttpHandlerDefaults::reload);
    FDefaultPool::addSaveHook(&HttpHandlerDefaults::reload);
    return true;
}

FInitializer hooks(&registerHooks, "HttpHandlerDefaults", nullptr);

}  // namespace

void HttpHandlerDefaults::reload() {
    FDefaults* group = FDefaultPool::instance().getGroup(kGroup, 0, false);
    const HttpHandlerSettings settings = read(group);
    if (group) moveOldPassword(*group, settings);
    const std::lock_guard guard(gLock);
    gSettings = settings;
}

HttpHandlerSettings HttpHandlerDefaults::current() {
    const std::lock_guard guard(gLock);
    HttpHandlerSettings settings = gSettings;
    if (settings.connectTimeoutMs <= 0) settings.connectTimeoutMs = kDefaultConnectTimeoutMs;
    if (settings.readTimeoutMs <= 0) settings.readTimeoutMs = kDefaultReadTimeoutMs;
    return settings;
}

FString HttpHandlerDefaults::proxyPassword(const HttpHandlerSettings& settings) {
    std::string secret;
    const plat::secrets::Status status = plat::secrets::store().fetch(kSecretService, account(settings), secret);
    if (status == plat::secrets::Status::kUnavailable)
        std::fprintf(stderr, "lumora: no secret service answers, so there is no stored proxy password\n");
    const bool found = status == plat::secrets::Status::kOk || status == plat::secrets::Status::kSessionOnly;
    return found ? FString(secret.c_str()) : FString();
}

plat::secrets::Status HttpHandlerDefaults::storeProxyPassword(const HttpHandlerSettings& settings,
                                                              const char* password) {
    const std::string label = "Lumora: password of " + account(settings) + " (HTTP proxy)";
    const plat::secrets::Status status =
        plat::secrets::store().put(kSecretService, account(settings), label, password ? password : "");
    if (status == plat::secrets::Status::kOk)
        std::fprintf(stderr, "lumora: the proxy password is kept in the secret store\n");
    else if (status == plat::secrets::Status::kSessionOnly)
        std::fprintf(stderr,
                     "lumora: no secret service answers, so there is no stored proxy password: it is kept only "
                     "until the program ends\n");
    return status;
}
