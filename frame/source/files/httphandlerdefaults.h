// HttpHandlerDefaults, the settings of the HTTP handler: the group
// "HttpHandlerDefaults" of the defaults pool, which the settings dialogs
// write, with the proxy ("Use Proxy", "Proxy Host", "Proxy Port", "Use Proxy
// Authentication", "Proxy User") and the time-outs ("Connect Timeout",
// "Read Timeout", in milliseconds).
//
// The pool belongs to the main thread while the handler runs on workers, so
// the group is read on the main thread (reload: after the pool is loaded,
// before it is saved, and when a dialog has changed it) into a copy that any
// thread may take (current).
//
// The proxy password is a secret: it lives in the desktop's secret store
// (plat::secrets), under the proxy and the user it belongs to, never in the
// defaults file. A "Proxy Passwd" that an older version left in the group
// (or a dialog put there) is moved into the store and removed from the
// group, so that the next save drops it from the file. Where no secret
// service answers, nothing keeps it beyond the end of the program: there is
// no stored password, and the log says so.
#pragma once

#include "base/fstring.h"
#include "platform/secrets/secretstore.h"

struct HttpHandlerSettings {
    bool useProxy = false;
    FString proxyHost;
    int32 proxyPort = 0;
    // Read and kept; the proxy's own request for a login decides.
    bool useProxyAuthentication = false;
    FString proxyUser;
    int32 connectTimeoutMs = 0;
    int32 readTimeoutMs = 0;
};

class HttpHandlerDefaults {
public:
    static constexpr const char* kGroup = "HttpHandlerDefaults";
    static constexpr const char* kUseProxyKey = "Use Proxy";
    static constexpr const char* kProxyHostKey = "Proxy Host";
    static constexpr const char* kProxyPortKey = "Proxy Port";
    static constexpr const char* kUseProxyAuthenticationKey = "Use Proxy Authentication";
    static constexpr const char* kProxyUserKey = "Proxy User";
    // Only ever read: older versions kept the password here.
    static constexpr const char* kOldProxyPasswordKey = "Proxy Passwd";
    static constexpr const char* kConnectTimeoutKey = "Connect Timeout";
    static constexpr const char* kReadTimeoutKey = "Read Timeout";
    // Used when the group holds no time-out, or one that is not above 0.
    static constexpr int32 kDefaultConnectTimeoutMs = 30000;
    static constexpr int32 kDefaultReadTimeoutMs = 60000;
    // The secret store's service for the proxy password.
    static constexpr const char* kSecretService = "Lumora HTTP proxy";

    // [main-thread] Reads the group of the process's pool (no group: no
    // proxy, default time-outs) and moves an old password into the store.
    static void reload();
    // [any-thread] The settings reload read last.
    static HttpHandlerSettings current();
    // [any-thread] The password of the settings' proxy user from the secret
    // store; empty when there is none.
    static FString proxyPassword(const HttpHandlerSettings& settings);
    // [any-thread] Keeps password as that of the settings' proxy user: kOk
    // in the secret service, kSessionOnly in memory until the program ends.
    static plat::secrets::Status storeProxyPassword(const HttpHandlerSettings& settings, const char* password);
};
