// FUrlFileHandler opens "file" URLs: the URL's file part, unescaped, is a
// native path opened read-only through the native file system. The stream
// is the file system's and stays the handler's; it may be closed either
// through the handler or through the native file system's closeStream.
#pragma once

#include "files/furlhandler.h"

class FUrlFileHandler : public FUrlHandler {
    CM_DECLARE_CLASS(FUrlFileHandler, FUrlHandler)

public:
    FUrlFileHandler() : FUrlHandler(nullptr) {}
    explicit FUrlFileHandler(FUrl* url) : FUrlHandler(url) {}
    FUrlFileHandler(const FUrlFileHandler& other) = default;
    ~FUrlFileHandler() override;

    // [any-thread] False when the file cannot be opened.
    bool open() override;
    // [any-thread] Closes the file unless that was done through the native
    // file system; answers the file system's answer (true when closed before).
    bool close() override;
    // [any-thread] The file's size when it was opened.
    int64 getContentLength() override { return contentLength; }

    // Registered for the protocol "file".
    static FUrlHandler* create(FUrl* url);

private:
    int64 contentLength = 0;
};
