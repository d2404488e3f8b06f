// FFileArchiveSubStream: who holds and closes the source.
#include "files/ffilearchivesubstream.h"

#include "files/ffilearchive.h"
#include "files/fnfilesystem.h"

namespace {

constexpr int32 kArchiveAccess = 1;

}  // namespace

FFileArchiveSubStream::FFileArchiveSubStream(FStream* source, int64 start, int64 length, FFileArchiveNode* node,
                                             FFileArchive* archive)
    : FStreamProxy(source, start, length, kArchiveAccess), node(node), archive(archive) {
    if (source && !archive)
        source->addRef();
    retain();
}

FFileArchiveSubStream::FFileArchiveSubStream(const FFileArchiveSubStream& other)
    : FStreamProxy(other), node(other.node), archive(other.archive) {
    if (archive)
        source = archive->openArchiveHandle();
    else if (source)
        source->addRef();
    retain();
}

void FFileArchiveSubStream::retain() {
    if (node)
        node->addRef();
    if (archive) {
        archive->addRef();
        archive->subStreamOpened();
    }
}

FFileArchiveSubStream::~FFileArchiveSubStream() {
    if (archive) {
        if (source)
            FNFileSystem::instance()->closeStream(source);
        archive->subStreamClosed();
        archive->release();
    } else if (source) {
        source->release();
    }
    if (node)
        node->release();
}
