// FUrlHttpsHandler, the handler of "https" URLs: the HTTP handler's exchange
// inside TLS. The server must present a certificate that the trusted
// authorities vouch for and that names the URL's host; otherwise open fails
// with the reason in getErrorText, and nothing is sent in plain text.
#pragma once

#include "files/furlhttphandler.h"

class FUrlHttpsHandler : public FUrlHttpHandler {
    CM_DECLARE_CLASS(FUrlHttpsHandler, FUrlHttpHandler)

public:
    FUrlHttpsHandler() = default;
    explicit FUrlHttpsHandler(FUrl* url) : FUrlHttpHandler(url) {}
    FUrlHttpsHandler(const FUrlHttpsHandler& other) = default;

    // Registered for the protocol "https".
    static FUrlHandler* create(FUrl* url);

protected:
    bool isSecure() const override { return true; }
};
