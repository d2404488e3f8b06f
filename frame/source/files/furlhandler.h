// FUrlHandler, what opens the resource a URL names and hands out a stream on
// it. The registry of URL protocols makes one handler per URL (see FUrl); the
// URL owns it, and the handler only points back at the URL. A handler is
// opened once (a second open while a stream is set succeeds at once), read
// through getStream and closed through close; a handler destroyed while its
// stream is open closes it first.
#pragma once

#include "base/cmobject.h"

class FStream;
class FUrl;

class FUrlHandler : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(FUrlHandler, CmObject)

public:
    explicit FUrlHandler(FUrl* url) : url(url) {}
    // The same URL, and a reference of its own to the same stream.
    FUrlHandler(const FUrlHandler& other);
    FUrlHandler& operator=(const FUrlHandler&) = delete;
    ~FUrlHandler() override;

    // [worker-thread] Opens the resource; true when the stream is ready.
    virtual bool open() = 0;
    // [worker-thread] Closes and forgets the stream; false without one.
    virtual bool close() = 0;
    // [any-thread] Makes a blocked open or read return; nothing by default.
    virtual void cancel() {}
    // The open stream (the handler's), or null.
    virtual FStream* getStream() { return stream; }
    // The length the resource announced; 0 when unknown.
    virtual int64 getContentLength() { return 0; }

    FUrl* getUrl() const { return url; }

protected:
    // Releases the handler's own reference to the stream and forgets it.
    void forgetStream();

    FUrl* url;
    // The open stream; the handler holds one reference of its own to it.
    FStream* stream = nullptr;
};
