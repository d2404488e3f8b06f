// FUrlHandler: the shared part of the handlers.
#include "files/furlhandler.h"

#include "storage/fstream.h"

CM_DEFINE_ABSTRACT_CLASS(FUrlHandler)

FUrlHandler::FUrlHandler(const FUrlHandler& other) : CmObject(other), url(other.url), stream(other.stream) {
    if (stream) stream->addRef();
}

// Subclass destructors close a stream still open; this drops the handler's own reference.
FUrlHandler::~FUrlHandler() { forgetStream(); }

void FUrlHandler::forgetStream() {
    if (stream) stream->release();
    stream = nullptr;
}
