// FUrlStream: a connection that belongs to a URL's handler.
#include "files/furlstream.h"

#include "files/furl.h"
#include "files/furlhandler.h"

CM_DEFINE_CLASS(FUrlStream)

bool FUrlStream::closeThroughHandler() {
    FUrlHandler* handler = url ? url->getCurrentHandler() : nullptr;
    return handler && handler->getStream() == this && handler->close();
}
