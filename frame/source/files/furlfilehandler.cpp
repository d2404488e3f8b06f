// FUrlFileHandler: a "file" URL through the native file system. The file
// system's stream comes with the opener's reference, which its closeStream
// consumes; the handler takes a reference of its own beside it, so the
// stream stays valid whoever closes it first.
#include "files/furlfilehandler.h"

#include "base/cmowned.h"
#include "files/fnfilesystem.h"
#include "files/furl.h"
#include "services/finitializer.h"
#include "storage/ffilestream.h"

CM_DEFINE_CLASS(FUrlFileHandler)

namespace {

constexpr int32 kReadOnlyBuffered = 4;

bool registerProtocol() { return registerUrlHandler("file", 0, &FUrlFileHandler::create); }

FInitializer protocol(&registerProtocol, "FUrlFileHandler", nullptr);

bool isOpenFile(FStream* stream) {
    return !stream->isTypeOf(FFileStream::kClassName) || static_cast<FFileStream*>(stream)->isOpen();
}

}  // namespace

FUrlHandler* FUrlFileHandler::create(FUrl* url) { return new FUrlFileHandler(url); }

FUrlFileHandler::~FUrlFileHandler() { close(); }

bool FUrlFileHandler::open() {
    if (stream) return true;
    FString text;
    if (!url || !url->getLocalPath(text)) return false;
    FNFileSystem* disk = FNFileSystem::instance();
    CmOwned<FNPath> path(new FNPath(text.text(), FPath::kFile));
    FStream* opened = disk->openStream(path.get(), kReadOnlyBuffered, nullptr);
    if (!opened) return false;
    contentLength = disk->getStreamSize(opened);
    opened->addRef();
    stream = opened;
    return true;
}

bool FUrlFileHandler::close() {
    if (!stream) return false;
    const bool closed = isOpenFile(stream) ? FNFileSystem::instance()->closeStream(stream) : true;
    forgetStream();
    return closed;
}
