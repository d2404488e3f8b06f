// FUrlHttpsHandler: the registration of "https" with its default port.
#include "files/furlhttpshandler.h"

#include "files/furl.h"
#include "services/finitializer.h"

CM_DEFINE_CLASS(FUrlHttpsHandler)

namespace {

bool registerProtocol() { return registerUrlHandler("https", 443, &FUrlHttpsHandler::create); }

FInitializer protocol(&registerProtocol, "FUrlHttpsHandler", nullptr);

}  // namespace

FUrlHandler* FUrlHttpsHandler::create(FUrl* url) { return new FUrlHttpsHandler(url); }
