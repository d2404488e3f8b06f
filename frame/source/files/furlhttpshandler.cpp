// FUrlHttpsHandler: secure connections are refused until TLS is available.
#include "files/furlhttpshandler.h"

#include "files/furl.h"
#include "services/finitializer.h"

CM_DEFINE_CLASS(FUrlHttpsHandler)

namespace {

constexpr const char* kNoSecureConnections = "Secure connections (https) are not supported.";

bool registerProtocol() { return registerUrlHandler("https", 443, &FUrlHttpsHandler::create); }

FInitializer protocol(&registerProtocol, "FUrlHttpsHandler", nullptr);

}  // namespace

FUrlHandler* FUrlHttpsHandler::create(FUrl* url) { return new FUrlHttpsHandler(url); }

bool FUrlHttpsHandler::open() {
    fail(kNoSecureConnections);
    return false;
}
