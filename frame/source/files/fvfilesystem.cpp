// FVFileSystem: mounting, mapping paths both ways, and the operations passed
// on to the inner file system.
#include "files/fvfilesystem.h"

#include "base/cmowned.h"
#include "files/ffiletype.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "services/cmtokens.h"
#include "services/uprogresshook.h"

#include <cstring>
#include <vector>

CM_DEFINE_CLASS(FVfsHandler)
CM_DEFINE_CLASS(FVFileSystem)
CM_DEFINE_CLASS(FVFileIterator)

namespace {

std::vector<CmOwned<FVfsHandler>>& handlers() {
    static std::vector<CmOwned<FVfsHandler>> list;
    return list;
}

bool isDotComponent(const char* token) { return std::strcmp(token, ".") == 0 || std::strcmp(token, "..") == 0; }

FFileSystem* mountFile(FPath* file) {
    for (const CmOwned<FVfsHandler>& handler : handlers()) {
        if (handler->fileType && handler->factory && handler->fileType->matches(file->getFileType()))
            return handler->factory(file);
    }
    return nullptr;
}

}  // namespace

void registerVfsHandler(FFileType* fileType, FVfsHandler::Factory factory) {
    handlers().emplace_back(new FVfsHandler(fileType, factory));
}

// ---- mounting --------------------------------------------------------------------------

FVFileSystem::FVFileSystem(const FPath* path, bool readOnly)
    : mountPath(path ? path->clone() : nullptr), flags(readOnly ? kMounted : kMounted | kWritable) {
    auto* native = dynamic_cast<FNPath*>(mountPath);
    if (!native)
        return;
    if (native->isFolder()) {
        inner = FNFileSystem::instance();
        inner->addRef();
        baseFolder = new FNPath(*native);
        return;
    }
    inner = mountFile(native);
}

FVFileSystem::FVFileSystem(const FVFileSystem& other)
    : FFileSystem(other), mountPath(other.mountPath ? other.mountPath->clone() : nullptr), inner(other.inner),
      baseFolder(other.baseFolder), flags(other.flags) {
    if (inner)
        inner->addRef();
    if (baseFolder)
        baseFolder->addRef();
}

FVFileSystem::~FVFileSystem() {
    for (CmObject* held : {static_cast<CmObject*>(mountPath), static_cast<CmObject*>(inner),
                           static_cast<CmObject*>(baseFolder)}) {
        if (held)
            held->release();
    }
}

void FVFileSystem::setWritable(bool state) {
    if (state)
        flags |= kWritable;
    else
        flags &= uint8(~kWritable);
}

// ---- mapping ---------------------------------------------------------------------------

FPath* FVFileSystem::toInnerPath(const FPath* virtualPath) const {
    if (!virtualPath)
        return nullptr;
    if (!baseFolder)
        return virtualPath->clone();
    auto* mapped = new FNPath(*baseFolder);
    if (virtualPath->isRoot())
        return mapped;
    Orvanta::String full;
    virtualPath->getFullPath(full);
    CmTokens tokens(full.text());
    for (;;) {
        Orvanta::String token(tokens.nextToken("/"));
        const bool last = tokens.getLastDelimiter() == 0;
        if (!token.isEmpty()) {
            if (isDotComponent(token.text())) {
                mapped->release();
                return nullptr;
            }
            mapped->descend(token.text(), last && virtualPath->isFile() ? FPath::kFile : FPath::kFolder);
        }
        if (last)
            return mapped;
    }
}

FPath* FVFileSystem::toVirtualPath(const FPath* innerPath) const {
    if (!innerPath)
        return nullptr;
    if (!baseFolder)
        return innerPath->clone();
    Orvanta::String base;
    Orvanta::String folder;
    Orvanta::String full;
    baseFolder->getFullPath(base);
    innerPath->getFolder(folder);
    innerPath->getFullPath(full);
    if (full.compare(base, 0) == 0)
        return new FPath("/", FPath::kFolder);
    // Only a prefix up to a separator counts: /a/b holds /a/b/c, not /a/bc.
    const int32 length = base.length();
    if (folder.length() <= length || folder.compareN(base, length, 0) != 0 || folder.text()[length] != '/')
        return nullptr;
    return new FPath(innerPath->getName().text(), folder.text() + length, innerPath->getKind());
}

template <class Work, class Result>
Result FVFileSystem::withInner(FPath* path, Result failed, Work work) {
    if (!inner)
        return failed;
    CmOwned<FPath> mapped(toInnerPath(path));
    return mapped ? work(mapped.get()) : failed;
}

// ---- operations ------------------------------------------------------------------------

FStream* FVFileSystem::createFile(FPath* path, int32 mode, int32* error) {
    if (!canWrite())
        return nullptr;
    return withInner(path, static_cast<FStream*>(nullptr),
                     [&](FPath* mapped) { return inner->createFile(mapped, mode, error); });
}

FStream* FVFileSystem::openStream(FPath* path, int32 mode, int32* error) {
    return withInner(path, static_cast<FStream*>(nullptr),
                     [&](FPath* mapped) { return inner->openStream(mapped, mode, error); });
}

bool FVFileSystem::closeStream(FStream* stream) { return inner && inner->closeStream(stream); }

bool FVFileSystem::deleteFile(FPath* path) {
    return canWrite() && withInner(path, false, [&](FPath* mapped) { return inner->deleteFile(mapped); });
}

bool FVFileSystem::fileExists(FPath* path) {
    return withInner(path, false, [&](FPath* mapped) { return inner->fileExists(mapped); });
}

bool FVFileSystem::rename(FPath* path, const char* newName) {
    return canWrite() && withInner(path, false, [&](FPath* mapped) { return inner->rename(mapped, newName); });
}

bool FVFileSystem::move(FPath* source, FPath* destination, bool adoptDestination) {
    if (!canWrite())
        return false;
    CmOwned<FPath> mappedDestination(toInnerPath(destination));
    return mappedDestination && withInner(source, false, [&](FPath* mapped) {
               return inner->move(mapped, mappedDestination.get(), adoptDestination);
           });
}

FPath* FVFileSystem::copyFile(FPath* source, FPath* destination, UProgressHook* progress, int32* error) {
    if (!canWrite())
        return nullptr;
    CmOwned<FPath> mappedDestination(toInnerPath(destination));
    const bool copied = mappedDestination && withInner(source, false, [&](FPath* mapped) {
                            FPath* answer = inner->copyFile(mapped, mappedDestination.get(), progress, error);
                            // The native file system hands out a new path when it names another item.
                            if (answer && answer != mappedDestination.get())
                                answer->release();
                            return answer != nullptr;
                        });
    return copied ? destination : nullptr;
}

FPath* FVFileSystem::chooseFolder(const char* title, FPath* path) {
    if (!canWrite())
        return nullptr;
    return withInner(path, static_cast<FPath*>(nullptr), [&](FPath* mapped) -> FPath* {
        CmOwned<FPath> chosen(inner->chooseFolder(title, mapped));
        return chosen ? toVirtualPath(chosen.get()) : nullptr;
    });
}

FPath* FVFileSystem::chooseExistingFolder(const char*, FPath*) { return nullptr; }

bool FVFileSystem::createFolder(FPath* path) {
    return canWrite() && withInner(path, false, [&](FPath* mapped) { return inner->createFolder(mapped); });
}

bool FVFileSystem::setCurrentFolder(FPath* path) {
    return withInner(path, false, [&](FPath* mapped) { return inner->setCurrentFolder(mapped); });
}

bool FVFileSystem::getVolumeName(FPath* path, Orvanta::String& name) {
    name.assign("");
    return withInner(path, false, [&](FPath* mapped) { return inner->getVolumeName(mapped, name); });
}

bool FVFileSystem::deleteFolder(FPath* path, bool recursive) {
    return canWrite() &&
           withInner(path, false, [&](FPath* mapped) { return inner->deleteFolder(mapped, recursive); });
}

bool FVFileSystem::getFileTimes(FPath* path, CmTime* modified, CmTime* created) {
    return withInner(path, false, [&](FPath* mapped) { return inner->getFileTimes(mapped, modified, created); });
}

int64 FVFileSystem::getFileSize(FPath* path) {
    return withInner(path, int64(0), [&](FPath* mapped) { return inner->getFileSize(mapped); });
}

int64 FVFileSystem::getStreamSize(FStream* stream) { return inner ? inner->getStreamSize(stream) : 0; }

bool FVFileSystem::makeValidName(Orvanta::String& name, char replacement) {
    return inner && inner->makeValidName(name, replacement);
}

FFileIterator* FVFileSystem::newIterator(FPath* path, bool resolveAliases) {
    if (!fileExists(path))
        return nullptr;
    return withInner(path, static_cast<FFileIterator*>(nullptr), [&](FPath* mapped) -> FFileIterator* {
        FFileIterator* listing = inner->newIterator(mapped, resolveAliases);
        return listing ? new FVFileIterator(this, listing, mapped) : nullptr;
    });
}

bool FVFileSystem::copyFolderTo(const FPath* folder, FFileSystem* destination, UProgressHook* progress) {
    if (!folder || !destination || !progress)
        return false;
    progress->start();
    FPath listed(*folder);
    CmOwned<FFileIterator> listing(newIterator(&listed, true));
    bool copied = true;
    while (listing && copied) {
        FPath* item = listing->next();
        if (!item)
            break;
        FPath entry(*item);
        if (entry.isFolder())
            copied = destination->createFolder(&entry) && copyFolderTo(&entry, destination, progress);
        else
            copied = copyFileTo(&entry, destination, &entry, progress, true, nullptr) != nullptr;
    }
    progress->finish();
    return copied;
}

// ---- iterator --------------------------------------------------------------------------

FVFileIterator::FVFileIterator(const FVFileSystem* fileSystem, FFileIterator* innerIterator,
                               const FPath* innerFolder)
    : fileSystem(fileSystem), innerIterator(innerIterator), innerFolder(innerFolder ? innerFolder->clone() : nullptr) {}

FVFileIterator::FVFileIterator(const FVFileIterator& other)
    : FFileIterator(other), fileSystem(other.fileSystem),
      innerIterator(other.innerIterator ? other.innerIterator->clone() : nullptr),
      currentPath(other.currentPath ? other.currentPath->clone() : nullptr),
      innerFolder(other.innerFolder ? other.innerFolder->clone() : nullptr) {}

FVFileIterator::~FVFileIterator() {
    for (CmObject* held : {static_cast<CmObject*>(innerIterator), static_cast<CmObject*>(currentPath),
                           static_cast<CmObject*>(innerFolder)}) {
        if (held)
            held->release();
    }
}

FPath* FVFileIterator::next() {
    FPath* innerNext = innerIterator ? innerIterator->next() : nullptr;
    FPath* mapped = innerNext && fileSystem ? fileSystem->toVirtualPath(innerNext) : nullptr;
    if (currentPath)
        currentPath->release();
    currentPath = mapped;
    return currentPath;
}

void FVFileIterator::reset() {
    if (innerIterator)
        innerIterator->reset();
}
