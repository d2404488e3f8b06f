// FUrlStream: a connection that belongs to a URL's handler.
#include "files/furlstream.h"

#include "files/furl.h"
#include "files/furlhandler.h"

CM_DEFINE_CLASS(FUrlStream)

bool FUrlStream::closeThroughHandler() {
    FUrlHandler* handler = url ? url->getCurrentHandler() : nullptr;
    return handler && handler->getStream() == this && handler->close();
}

void FUrlStream::expectBody(int64 length) {
    bodyStart = tell();
    bodyLength = length > 0 ? length : 0;
    bodyCut = false;
}

int64 FUrlStream::readRaw(void* buffer, int64 size) {
    const int64 count = NStream::readRaw(buffer, size);
    if (count == 0 && buffer && size > 0 && tell() - bodyStart < bodyLength) {
        bodyCut = true;
        return -1;
    }
    return count;
}
