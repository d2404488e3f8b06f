// FUrlHttpsHandler, the handler of "https" URLs. This build has no TLS, so
// it refuses to open rather than send anything in plain text to a server
// the user takes for a secure one.
#pragma once

#include "files/furlhttphandler.h"

class FUrlHttpsHandler : public FUrlHttpHandler {
    CM_DECLARE_CLASS(FUrlHttpsHandler, FUrlHttpHandler)

public:
    FUrlHttpsHandler() = default;
    explicit FUrlHttpsHandler(FUrl* url) : FUrlHttpHandler(url) {}
    FUrlHttpsHandler(const FUrlHttpsHandler& other) = default;

    // [worker-thread] Always false, with an error text that says why.
    bool open() override;

    // Registered for the protocol "https".
    static FUrlHandler* create(FUrl* url);
};
