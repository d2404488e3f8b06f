// FFileArchiveSubStream, the window a file archive hands out for one stored
// file. With a handle of its own on the archive file it closes that handle
// when it goes and keeps the archive's count of open entry streams; over the
// archive's shared stream it holds a reference, so that the window fails
// cleanly instead of reading freed memory when the archive closes first.
#pragma once

#include "storage/fstreamproxy.h"

class FFileArchive;
class FFileArchiveNode;

class FFileArchiveSubStream : public FStreamProxy {
    CM_DECLARE_CLASS_NO_RECORD(FFileArchiveSubStream, FStreamProxy)

public:
    // With archive the source is a handle of its own, taken over; without, the
    // archive's shared stream. Holds references to node and archive.
    FFileArchiveSubStream(FStream* source, int64 start, int64 length, FFileArchiveNode* node,
                          FFileArchive* archive);
    // A handle of its own gets a new handle of its own.
    FFileArchiveSubStream(const FFileArchiveSubStream& other);
    FFileArchiveSubStream& operator=(const FFileArchiveSubStream&) = delete;
    ~FFileArchiveSubStream() override;

    FFileArchiveNode* getNode() const { return node; }
    bool hasOwnHandle() const { return archive != nullptr; }

private:
    void retain();

    FFileArchiveNode* node;
    FFileArchive* archive;
};
