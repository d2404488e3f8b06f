// FNFileSystem: files and folders of native paths over POSIX calls, the
// forwarding of archive paths, change reports, volumes, choosers and the
// desktop's services through the platform layer.
#include "files/fnfilesystem.h"

#include "base/cmowned.h"
#include "base/cmtime.h"
#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "files/farchivemanager.h"
#include "files/ffiletype.h"
#include "files/fnfileiterator.h"
#include "files/fnfilesysteminterface.h"
#include "files/fnfolderwalker.h"
#include "files/fnmonitor.h"
#include "files/furl.h"
#include "files/furlhandler.h"
#include "files/furlstream.h"
#include "files/ufileselector.h"
#include "platform/files/desktop.h"
#include "platform/files/filetimes.h"
#include "platform/files/iteminfo.h"
#include "platform/files/links.h"
#include "platform/files/trash.h"
#include "platform/files/typecodes.h"
#include "platform/folders/volumes.h"
#include "services/fdefaultpool.h"
#include "services/finitializer.h"
#include "storage/ffilestream.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

CM_DEFINE_ABSTRACT_CLASS(FNFileSystem)

namespace {

constexpr mode_t kFolderPermissions = 0777;
constexpr uint32 kUnknownType = 0x3F3F3F3F;  // "????"
constexpr const char* kVolumeMounted = "VolMount";
constexpr const char* kVolumeUnmounted = "VolUnmount";
constexpr const char* kRootPathKey = "kRootPath";
constexpr int32 kSizeTextLength = 64;

void (*eventStep)() = nullptr;

// The working copy the folders remembered per file type (default paths) are
// loaded into. The choosers run on the main thread only.
FNPath& rememberedFolder() {
    static FNPath folder(FPath::kFolder);
    return folder;
}

int32 lastChosenTypeIndex = 0;

FNPath* nativePath(FPath* path) {
    return path && path->isTypeOf(FNPath::kClassName) ? static_cast<FNPath*>(path) : nullptr;
}

// The native text of a native path; false for other paths and overlong texts.
bool nativeText(FPath* path, char (&text)[FNPath::kMaxNativePath]) {
    const FNPath* native = nativePath(path);
    return native && native->getNativePath(text, sizeof text) && text[0] != 0;
}

bool statItem(FPath* path, struct stat& status) {
    char text[FNPath::kMaxNativePath];
    return nativeText(path, text) && stat(text, &status) == 0;
}

// A path inside a mounted archive: the archive's file system and the inner
// path, which this object releases.
class ArchivePath {
public:
    explicit ArchivePath(const FPath* path) {
        FString name;
        if (!path || !FArchiveManager::getMountName(path, name)) return;
        FArchiveManager* manager = FArchiveManager::instance();
        FileSystemEntry* entry = manager->findEntry(name.text());
        system = entry ? entry->getFileSystem() : nullptr;
        if (system) inner.reset(manager->translatePath(path));
    }

    explicit operator bool() const { return system && inner; }
    FFileSystem* system = nullptr;
    CmOwned<FPath> inner;
};

bool isClosedFile(FStream* stream) {
    return stream && stream->isTypeOf(FFileStream::kClassName) && !static_cast<FFileStream*>(stream)->isOpen();
}

bool isInsideArchive(const FPath* path) {
    return bool(ArchivePath(path));
}

// rename(2) that refuses to replace an existing item.
bool renameNoReplace(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: look first, then rename.
    struct stat status;
    if (lstat(to, &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from, to) == 0;
}

// Replaces each of the characters in every byte of text; true when any was replaced.
bool replaceChars(Orvanta::String& text, const char* characters, char replacement) {
    bool changed = false;
    for (const char* c = characters; *c; ++c) {
        if (text.indexOf(*c, 1) >= 0) {
            text.replaceChar(*c, replacement);
            changed = true;
        }
    }
    return changed;
}

FFileType* typeAt(CmContainer* types, int32 index) {
    CmObject* type = types ? types->at(index) : nullptr;
    return type && type->isTypeOf(FFileType::kClassName) ? static_cast<FFileType*>(type) : nullptr;
}

void stampCodes(FNPath& path, uint32 creator) {
    char text[FNPath::kMaxNativePath];
    if (creator == FNFileSystem::kNoCreator || !nativeText(&path, text)) return;
    const uint32 type = path.getFileType().getMacType();
    plat::files::setTypeCodes(text, type ? type : kUnknownType, creator);
}

// The shared last-used folder lives in the defaults: read when they are
// loaded, written when they are saved.
bool offerGlobalDefaultHooks() {
    FDefaultPool::addLoadHook(&FNFileSystem::restoreGlobalDefault);
    FDefaultPool::addSaveHook(&FNFileSystem::storeGlobalDefault);
    return true;
}

FInitializer gGlobalDefaultHooks(&offerGlobalDefaultHooks, "FNFileSystem", nullptr);

}  // namespace

// ---- the instance ---------------------------------------------------------------------------

void FNFileSystem::restoreGlobalDefault() { instance()->defaultPath.loadDefaultPath(kGlobalDefaultKey); }

void FNFileSystem::storeGlobalDefault() { instance()->defaultPath.storeDefaultPath(kGlobalDefaultKey); }

FNFileSystem* FNFileSystem::instance() {
    static FNFileSystem system;
    return &system;
}

FNFileSystem::FNFileSystem() = default;

FNFileSystem::~FNFileSystem() {
    volumeWatcher.stop();
    FArchiveManager::destroyInstance();
}

tresult FNFileSystem::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IFileSystem::iid.matches(id) || Orvanta::IFileSystem2::iid.matches(id))
        return FNFileSystemInterface::shared().queryInterface(id, obj);
    return FFileSystem::queryInterface(id, obj);
}

void FNFileSystem::setEventStep(void (*step)()) {
    eventStep = step;
}

int32 FNFileSystem::getLastChosenTypeIndex() {
    return lastChosenTypeIndex;
}

// ---- streams --------------------------------------------------------------------------------

FStream* FNFileSystem::createFile(FPath* path, int32 mode, int32* error) {
    if (ArchivePath inside{path}) return inside.system->createFile(inside.inner.get(), mode, error);
    FNPath* native = nativePath(path);
    if (!native) return nullptr;
    if (!createFolder(native)) {
        if (error) *error = errno;
        return nullptr;
    }
    auto* stream = new FFileStream(mode);
    if (!stream->open(native, true, error)) {
        stream->release();
        return nullptr;
    }
    stampCodes(*native, creatorCode);
    return stream;
}

FStream* FNFileSystem::openStream(FPath* path, int32 mode, int32* error) {
    if (ArchivePath inside{path})
        return (mode & kModeUnbuffered) ? nullptr : inside.system->openStream(inside.inner.get(), kModeRead, error);
    if ((mode & kModeOpenUrl) && path && path->isTypeOf(FUrl::kClassName))
        return openUrlStream(static_cast<FUrl*>(path));
    FNPath* native = nativePath(path);
    if (!native || native->isFolder()) return nullptr;
    auto* stream = new FFileStream(mode);
    if (stream->open(native, false, error)) return stream;
    stream->release();
    return nullptr;
}

FStream* FNFileSystem::openUrlStream(FUrl* url) {
    if (!url || !url->getHandler()) return nullptr;
    FUrlHandler* handler = url->getCurrentHandler();
    // A file the caller gave back to closeStream is closed but still held by
    // the handler, which would hand it out again: let it go and open afresh.
    if (isClosedFile(handler->getStream())) handler->close();
    return handler->open() ? handler->getStream() : nullptr;
}

bool FNFileSystem::closeStream(FStream* stream) {
    if (!stream) return false;
    if (stream->isTypeOf(FUrlStream::kClassName)) {
        closeUrlStream(static_cast<FUrlStream*>(stream));
        return true;
    }
    bool closed = true;
    if (stream->isTypeOf(FFileStream::kClassName)) {
        auto* file = static_cast<FFileStream*>(stream);
        if (file->isOpen()) {
            closed = file->close();
            if (file->isWritable()) notifyChange(kPathChanged, file->getPath(), nullptr);
        }
    }
    stream->release();
    return closed;
}

void FNFileSystem::closeUrlStream(FUrlStream* stream) {
    // Decided before closing: a handler that fails to close has released its
    // stream all the same.
    FUrl* url = stream->getUrl();
    FUrlHandler* handler = url ? url->getCurrentHandler() : nullptr;
    if (handler && handler->getStream() == stream) {
        stream->closeThroughHandler();
        return;
    }
    stream->close();
    stream->release();
}

int64 FNFileSystem::getStreamSize(FStream* stream) {
    struct stat status;
    if (!stream || !stream->isTypeOf(FFileStream::kClassName)) return 0;
    const int descriptor = static_cast<FFileStream*>(stream)->getDescriptor();
    return descriptor >= 0 && fstat(descriptor, &status) == 0 ? int64(status.st_size) : 0;
}

// ---- items ----------------------------------------------------------------------------------

bool FNFileSystem::deleteFile(FPath* path) {
    if (ArchivePath inside{path}) return inside.system->deleteFile(inside.inner.get());
    char text[FNPath::kMaxNativePath];
    if (!nativeText(path, text) || unlink(text) != 0) return false;
    notifyChange(kPathRemoved, path, nullptr);
    return true;
}

bool FNFileSystem::fileExists(FPath* path) {
    if (ArchivePath inside{path}) return inside.inner->isFile() && inside.system->fileExists(inside.inner.get());
    struct stat status;
    return statItem(path, status);
}

bool FNFileSystem::folderExists(FPath* path) {
    if (ArchivePath inside{path}) return inside.inner->isFolder() && inside.system->fileExists(inside.inner.get());
    struct stat status;
    if (!statItem(path, status) || !S_ISDIR(status.st_mode)) return false;
    path->setKind(FPath::kFolder);
    return true;
}

bool FNFileSystem::rename(FPath* path, const char* newName) {
    if (ArchivePath inside{path}) {
        if (!inside.system->rename(inside.inner.get(), newName)) return false;
        path->setName(newName);
        return true;
    }
    FNPath* native = nativePath(path);
    char from[FNPath::kMaxNativePath];
    char to[FNPath::kMaxNativePath];
    if (!native || !newName || !*newName || !nativeText(native, from)) return false;
    CmOwned<FNPath> old(native->clone());
    native->setName(newName);
    if (!nativeText(native, to) || !renameNoReplace(from, to)) {
        native->setName(old->getName().text());
        return false;
    }
    notifyChange(kPathRenamed, native, old.get());
    return true;
}

bool FNFileSystem::move(FPath* source, FPath* destination, bool adoptDestination) {
    FNPath* from = nativePath(source);
    FNPath* to = nativePath(destination);
    char fromText[FNPath::kMaxNativePath];
    char toText[FNPath::kMaxNativePath];
    if (!from || !to || isInsideArchive(from) || isInsideArchive(to) || !nativeText(from, fromText) ||
        !nativeText(to, toText) || fileExists(to) || !fileExists(from))
        return false;
    if (renameNoReplace(fromText, toText)) {
        notifyChange(kPathRemoved, from, nullptr);
        notifyChange(kPathChanged, to, nullptr);
    } else if (errno != EXDEV || !moveAcrossVolumes(from, to)) {
        return false;
    }
    if (adoptDestination) from->setNativePath(toText);
    return true;
}

// A copy and a removal; when the source cannot go, the copy goes again so that
// the move leaves things as they were.
bool FNFileSystem::moveAcrossVolumes(FNPath* source, FNPath* destination) {
    if (!copyFile(source, destination, nullptr, nullptr)) return false;
    if (deleteFile(source)) return true;
    const int error = errno;
    deleteFile(destination);
    errno = error;
    return false;
}

FPath* FNFileSystem::copyFile(FPath* source, FPath* destination, UProgressHook* progress, int32* error) {
    FNPath* from = nativePath(source);
    FNPath* to = nativePath(destination);
    if (!from || !to || from->isFolder() || folderExists(from)) return nullptr;
    CmOwned<FNPath> inside;
    if (folderExists(to))
        inside.reset(new FNPath(from->getName().text(), *to, FPath::kFile));
    else if (to->isFolder())
        return nullptr;
    FNPath* target = inside ? inside.get() : to;

    uint32 type = 0;
    uint32 creator = 0;
    char text[FNPath::kMaxNativePath];
    if (nativeText(from, text)) plat::files::typeCodes(text, type, creator);
    const ArchivePath fromArchive(from);
    const ArchivePath toArchive(target);
    FFileSystem* fromSystem = fromArchive ? fromArchive.system : this;
    FFileSystem* toSystem = toArchive ? toArchive.system : this;
    FPath* fromPath = fromArchive ? fromArchive.inner.get() : from;
    FPath* toPath = toArchive ? toArchive.inner.get() : target;
    if (!fromSystem->copyFileTo(fromPath, toSystem, toPath, progress, false, error)) return nullptr;
    // Linux files have no resource fork: the data is the whole file.
    if ((type || creator) && !toArchive && nativeText(target, text)) plat::files::setTypeCodes(text, type, creator);
    return inside ? inside.release() : to;
}

bool FNFileSystem::changeFileType(FPath* path, FFileType* type) {
    FNPath* native = nativePath(path);
    if (!native || !type) return false;
    CmOwned<FNPath> old(native->clone());
    native->setFileType(*type);
    native->appendTypeExtension(true);
    if (native->getName().compare(old->getName(), 1) == 0 || rename(old.get(), native->getName().text())) return true;
    native->assign(*old);
    return false;
}

int64 FNFileSystem::getFileSize(FPath* path) {
    if (ArchivePath inside{path}) return inside.system->getFileSize(inside.inner.get());
    struct stat status;
    return statItem(path, status) ? int64(status.st_size) : 0;
}

bool FNFileSystem::getFileTimes(FPath* path, CmTime* modified, CmTime* created) {
    if (ArchivePath inside{path}) return inside.system->getFileTimes(inside.inner.get(), modified, created);
    char text[FNPath::kMaxNativePath];
    plat::files::FileTimes times;
    return modified && created && nativeText(path, text) && plat::files::fileTimes(text, times) &&
           modified->setFromUtc(times.modifiedSec) && created->setFromUtc(times.createdSec);
}

bool FNFileSystem::isWritable(FPath* path) {
    char text[FNPath::kMaxNativePath];
    return !isInsideArchive(path) && nativeText(path, text) && faccessat(AT_FDCWD, text, W_OK, AT_EACCESS) == 0;
}

bool FNFileSystem::isHidden(FPath* path) {
    if (!path) return false;
    if (isInsideArchive(path) || !path->isVisible()) return !path->isVisible();
    char text[FNPath::kMaxNativePath];
    if (!nativePath(path)) return false;
    if (!nativeText(path, text)) return true;
    const plat::files::ItemInfo info = plat::files::itemInfo(text);
    return !info.exists || info.hidden;
}

bool FNFileSystem::moveToTrash(FPath* path) {
    char text[FNPath::kMaxNativePath];
    if (isInsideArchive(path) || !nativeText(path, text) || !plat::files::moveToTrash(text)) return false;
    notifyChange(kPathRemoved, path, nullptr);
    return true;
}

// ---- folders --------------------------------------------------------------------------------

bool FNFileSystem::createFolder(FPath* path) {
    if (ArchivePath inside{path}) return inside.system->createFolder(inside.inner.get());
    FNPath* native = nativePath(path);
    if (!native || native->getFolderString().isEmpty()) return false;
    FNPath parent(*native);
    if (native->isFile()) return parent.ascend() && createFolder(&parent);
    if (folderExists(native)) return true;
    if (native->isRoot() || !parent.ascend() || !createFolder(&parent)) return false;
    char text[FNPath::kMaxNativePath];
    if (!nativeText(native, text)) return false;
    // Another thread or program may have made it meanwhile.
    if (mkdir(text, kFolderPermissions) != 0) return errno == EEXIST && folderExists(native);
    native->setKind(FPath::kFolder);
    notifyChange(kPathChanged, native, nullptr);
    return true;
}

bool FNFileSystem::setCurrentFolder(FPath* path) {
    char text[FNPath::kMaxNativePath];
    return !isInsideArchive(path) && nativeText(path, text) && chdir(text) == 0;
}

bool FNFileSystem::deleteFolder(FPath* path, bool recursive) {
    if (ArchivePath inside{path}) return inside.system->deleteFolder(inside.inner.get(), recursive);
    char text[FNPath::kMaxNativePath];
    if (!nativeText(path, text) || (recursive && !deleteFolderContents(path))) return false;
    return rmdir(text) == 0;
}

// Links are removed themselves: what they point to is outside this folder.
bool FNFileSystem::deleteFolderContents(FPath* folder) {
    FNFileIterator items(static_cast<FNPath*>(folder), false);
    while (FPath* item = items.next()) {
        const bool removed = item->isFolder() || item->isPackage() ? deleteFolder(item, true) : deleteFile(item);
        if (!removed) return false;
    }
    return true;
}

FFileIterator* FNFileSystem::newIterator(FPath* folder, bool resolveAliases) {
    if (isInsideArchive(folder)) return FArchiveManager::instance()->newIterator(folder);
    FNPath* native = nativePath(folder);
    return native ? new FNFileIterator(native, resolveAliases) : nullptr;
}

bool FNFileSystem::isFolderEmpty(FPath* folder) {
    FNPath* native = nativePath(folder);
    return native && FNFileIterator(native, false).current() == nullptr;
}

bool FNFileSystem::removeEmptySubfolders(FPath* folder) {
    FNPath* native = nativePath(folder);
    if (!native) return false;
    bool onlyEmptyFolders = true;
    FNFileIterator items(native, false);
    while (FPath* item = items.next()) {
        const bool removed = item->isFolder() && removeEmptySubfolders(item) && deleteFolder(item, false);
        onlyEmptyFolders = onlyEmptyFolders && removed;
    }
    return onlyEmptyFolders;
}

bool FNFileSystem::copyFolder(FPath* source, FPath* destination, int32 depth) {
    FNPath* from = nativePath(source);
    FNPath* to = nativePath(destination);
    // A copy into the folder itself would copy its own copies without end.
    if (!from || !to || to->isInside(from)) return false;
    bool copied = true;
    FNFileIterator items(from, true);
    while (FPath* item = items.next()) {
        FNPath target(*to);
        if (item->isFolder() && (depth >= 1 || depth == -1)) {
            target.descend(item->getName().text(), FPath::kFolder);
            const bool done = createFolder(&target) && copyFolder(item, &target, depth == -1 ? -1 : depth - 1);
            copied = copied && done;
        } else if (item->isFile()) {
            target.descend(item->getName().text(), FPath::kFile);
            copied = copyFile(item, &target, nullptr, nullptr) != nullptr && copied;
        }
    }
    return copied;
}

void FNFileSystem::findFiles(const char* name, FPath* folder, CmContainer* results) {
    FNPath* native = nativePath(folder);
    if (!name || !native || !results) return;
    CmLinkedList subfolders;
    subfolders.setOwnership(CmContainer::kOwned);
    {
        FNFileIterator items(native, true);
        while (FPath* item = items.next()) {
            if (item->getName().compare(name, 0) == 0) results->add(item->clone());
            if (item->isFolder() && !item->isLink()) subfolders.add(item->clone());
        }
    }
    if (eventStep) eventStep();
    for (int32 i = 0; i < subfolders.size(); ++i)
        findFiles(name, static_cast<FPath*>(subfolders.at(i)), results);
}

bool FNFileSystem::replicateFolderTree(FPath* sourceRoot, FPath* destinationRoot) {
    FNPath* source = nativePath(sourceRoot);
    FNPath* destination = nativePath(destinationRoot);
    if (!source || !destination) return false;
    const bool destinationInside = destination->isInside(source);
    FNFolderWalker walker(source);
    while (FPath* item = walker.next()) {
        if (!item->isFolder() || (destinationInside && item->isInside(destination))) continue;
        std::vector<FString> names;
        FNPath up(*static_cast<FNPath*>(item));
        while (!up.equals(*source)) {
            names.push_back(up.getName());
            if (!up.ascend()) return false;
        }
        FNPath target(*destination);
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            target.descend(name->text(), FPath::kFolder);
        if (!createFolder(&target)) return false;
    }
    return true;
}

// ---- names, texts and paths -------------------------------------------------------------------

bool FNFileSystem::makeValidName(Orvanta::String& name, char replacement) {
    bool changed = false;
    if (name.length() > FNPath::kMaxName) {
        name.remove(FPath::charBoundaryAtOrBefore(name, FNPath::kMaxName));
        changed = true;
    }
    return replaceChars(name, "/*?", replacement ? replacement : '_') || changed;
}

bool FNFileSystem::makeValidFolderName(Orvanta::String& folder, char replacement) {
    return replaceChars(folder, "*?", replacement ? replacement : '_');
}

bool FNFileSystem::getFileSizeText(FPath* path, Orvanta::String& text, int32 largestUnit) {
    static constexpr const char* kUnits[] = {"", "Bytes", "KB", "MB", "GB"};
    double size = double(getFileSize(path));
    if (size <= 0) return false;
    const int32 cap = largestUnit >= 1 && largestUnit <= 3 ? largestUnit : 4;
    int32 unit = 1;
    for (; size > 1024 && unit < cap; ++unit)
        size *= 0.0009765625;
    char buffer[kSizeTextLength];
    // Bytes are whole; larger units show three decimals.
    snprintf(buffer, sizeof buffer, unit == 1 ? "%.0f %s" : "%.3f %s", size, kUnits[unit]);
    text.assign(buffer);
    return true;
}

bool FNFileSystem::isAbsolutePath(const FPath* path) {
    return path && (path->getFolderString().text()[0] == '/' || isInsideArchive(path));
}

bool FNFileSystem::isRootPathText(const char* text) {
    FString name;
    if (text && FArchiveManager::mountNameOfText(text, name) && FArchiveManager::instance()->isMounted(name.text()))
        return FArchiveManager::isMountRootText(text);
    return text && std::strcmp(text, "/") == 0;
}

// ---- change reports ---------------------------------------------------------------------------

void FNFileSystem::notifyChange(int32 kind, FPath* path, FPath* oldPath) {
    auto copyOf = [](FPath* item) -> FPath* {
        return nativePath(item) ? nativePath(item)->clone() : nullptr;
    };
    FNMonitor::postChange(new FileSystemChange(kind, new FNPath("/", FPath::kFile), copyOf(path), copyOf(oldPath)));
}

// ---- volumes ----------------------------------------------------------------------------------

void FNFileSystem::addListener(CmObject* listener) {
    if (!listener || listeners.contains(listener)) return;
    listeners.add(listener);
    if (!volumeWatcher.isRunning())
        volumeWatcher.start([this](const plat::folders::VolumeChange& change) { onVolumeChange(change); });
}

void FNFileSystem::removeListener(CmObject* listener) {
    listeners.remove(listener);
    if (listeners.isEmpty()) volumeWatcher.stop();
}

// On the watcher's thread: the main thread tells the listeners.
void FNFileSystem::onVolumeChange(const plat::folders::VolumeChange& change) {
    FMessenger* messenger = FMessenger::instance();
    if (!messenger) return;
    auto* message = new FMessage(change.mounted ? kVolumeMounted : kVolumeUnmounted);
    message->putObject(kRootPathKey, new FNPath(change.volume.root.c_str(), FPath::kFolder), FMessage::kTakeOver);
    messenger->postMessage(this, message, false);
}

int32 FNFileSystem::receiveMessage(FMessage* message) {
    if (!message || !(message->hasId(kVolumeMounted) || message->hasId(kVolumeUnmounted)))
        return FFileSystem::receiveMessage(message);
    CmObject* root = message->getCmObject(kRootPathKey);
    notifyVolumeEvent(message->hasId(kVolumeMounted) ? kVolumeMounted : kVolumeUnmounted,
                      root && root->isTypeOf(FPath::kClassName) ? static_cast<FPath*>(root) : nullptr);
    return 1;
}

bool FNFileSystem::notifyVolumeEvent(const char* id, FPath* root) {
    FMessenger* messenger = FMessenger::instance();
    if (!id || !(std::strcmp(id, kVolumeMounted) == 0 || std::strcmp(id, kVolumeUnmounted) == 0) || !messenger)
        return false;
    CmOwned<FMessage> message(new FMessage(id));
    if (root) message->putObject(kRootPathKey, root, FMessage::kShare);
    for (int32 i = 0; i < listeners.size(); ++i)
        messenger->postMessage(listeners.at(i), new FMessage(*message), false);
    return true;
}

int32 FNFileSystem::getVolumes(CmContainer* container, int32 kinds) {
    if (!container) return 0;
    if (kinds & kArchive) FArchiveManager::instance()->listRoots(container);
    for (const plat::folders::Volume& volume : plat::folders::volumes()) {
        if (volume.kind & kinds) container->add(new FNPath(volume.root.c_str(), FPath::kFolder));
    }
    return 0;
}

int32 FNFileSystem::getVolumeKind(FPath* path) {
    if (isInsideArchive(path)) return kArchive;
    char text[FNPath::kMaxNativePath];
    const std::optional<plat::folders::Volume> volume =
        nativeText(path, text) ? plat::folders::volumeOf(text) : std::nullopt;
    return volume ? volume->kind : 0;
}

const char* FNFileSystem::getVolumeKindName(int32 kind) {
    switch (kind) {
        case kHardDisk:
            return "Harddisk";
        case kRemovable:
            return "Removable Drive";
        case kCompactDisc:
            return "Compact Disc";
        case kNetwork:
            return "Network Drive";
        default:
            return nullptr;
    }
}

FPath* FNFileSystem::getVolumeRoot(FPath* path) {
    FString name;
    if (isInsideArchive(path) && FArchiveManager::getMountName(path, name))
        return FArchiveManager::instance()->makeRootPath(name.text());
    char text[FNPath::kMaxNativePath];
    const std::optional<plat::folders::Volume> volume =
        nativeText(path, text) ? plat::folders::volumeOf(text) : std::nullopt;
    return volume ? new FNPath(volume->root.c_str(), FPath::kFolder) : nullptr;
}

bool FNFileSystem::getVolumeSpace(FPath* path, int64* freeBytes, int64* totalBytes) {
    if (totalBytes) *totalBytes = 0;
    if (freeBytes) *freeBytes = 0;
    if (isInsideArchive(path)) return true;
    char text[FNPath::kMaxNativePath];
    uint64_t freeSpace = 0;
    uint64_t totalSpace = 0;
    if (!nativeText(path, text) || !plat::folders::volumeSpace(text, freeSpace, totalSpace)) return false;
    if (freeBytes) *freeBytes = int64(freeSpace);
    if (totalBytes) *totalBytes = int64(totalSpace);
    return true;
}

bool FNFileSystem::getVolumeName(FPath* path, Orvanta::String& name) {
    FString mountName;
    if (isInsideArchive(path) && FArchiveManager::getMountName(path, mountName)) {
        FileSystemEntry* entry = FArchiveManager::instance()->findEntry(mountName.text());
        name.assign(entry ? entry->getName().text() : mountName.text());
        return true;
    }
    if (!nativePath(path)) return false;
    if (!fileExists(path)) path->ascend();
    char text[FNPath::kMaxNativePath];
    const std::optional<plat::folders::Volume> volume =
        nativeText(path, text) ? plat::folders::volumeOf(text) : std::nullopt;
    if (!volume) return false;
    name.assign(volume->name.c_str());
    return true;
}

// ---- choosers ---------------------------------------------------------------------------------

bool FNFileSystem::defaultPathForType(FPath*& out, Orvanta::String& key, CmContainer* types, int32 typeIndex) {
    out = nullptr;
    const FFileType* type = typeAt(types, typeIndex);
    if (!type) return false;
    key.assign("Default Path for \".");
    key.append(type->getDosType());
    key.append("\" Files");
    if (rememberedFolder().loadDefaultPath(key.text())) out = &rememberedFolder();
    return true;
}

FPath* FNFileSystem::chooseFile(int32 kind, const char* title, CmContainer* types, int32 typeIndex, FPath* start,
                                CmObject* customObject, int32 customWord, int32 selectorWord, CmContainer* results,
                                int32* count) {
    FString key;
    FPath* remembered = nullptr;
    const bool keyInUse = !start && defaultPathForType(remembered, key, types, typeIndex);
    FPath* startObject = start ? start : keyInUse ? &rememberedFolder() : nullptr;
    UFileSelector selector(kind, title, types, typeIndex, start ? start : remembered);
    selector.setWord(selectorWord);
    if (customObject) selector.setCustomObject(customObject, customWord);
    const int32 chosen = selector.run();
    FPath* first = selector.chosenAt(0);
    if (chosen > 0 && first) {
        lastChosenTypeIndex = selector.typeIndex;
        for (int32 i = 0; results && i < selector.countChosen(); ++i)
            results->add(selector.chosenAt(i));
        if (startObject) {
            *startObject = *first;
            startObject->ascend();
            if (keyInUse) rememberedFolder().storeDefaultPath(key.text());
        }
    }
    if (types) types->setOwnership(CmContainer::kPointed);
    if (count) *count = first ? chosen : 0;
    if (!first || chosen < 1) return nullptr;
    first->addRef();
    return first;
}

FPath* FNFileSystem::chooseFileToOpenOfTypes(const char* title, CmContainer* types, int32 typeIndex, FPath* start,
                                             CmObject* customObject, int32 customWord, int32 selectorWord) {
    return chooseFile(UFileSelector::kOpenFile, title, types, typeIndex, start, customObject, customWord, selectorWord,
                      nullptr, nullptr);
}

FPath* FNFileSystem::chooseFileToSaveOfTypes(const char* title, CmContainer* types, int32 typeIndex, FPath* start,
                                             CmObject* customObject, int32 customWord, int32 selectorWord) {
    return chooseFile(UFileSelector::kSaveFile, title, types, typeIndex, start, customObject, customWord, selectorWord,
                      nullptr, nullptr);
}

int32 FNFileSystem::chooseFilesToOpen(const char* title, CmContainer* results, CmContainer* types, int32 typeIndex,
                                      FPath* start, CmObject* customObject, int32 customWord, int32 selectorWord) {
    if (!results) return 0;
    results->setOwnership(CmContainer::kRetained);
    int32 count = 0;
    CmOwned<FPath> first(chooseFile(UFileSelector::kOpenFiles, title, types, typeIndex, start, customObject, customWord,
                                    selectorWord, results, &count));
    return count;
}

FPath* FNFileSystem::chooseFileToOpen(const char* title, FFileType* type, FPath* start, CmObject* customObject,
                                      int32 customWord) {
    CmLinkedList types;
    if (type) types.add(type);
    return chooseFileToOpenOfTypes(title, &types, 0, nativePath(start), customObject, customWord, 0);
}

FPath* FNFileSystem::chooseFileToSave(const char* title, FFileType* type, FPath* start, CmObject* customObject,
                                      int32 customWord, int32 selectorWord) {
    CmLinkedList types;
    if (type) types.add(type);
    return chooseFileToSaveOfTypes(title, &types, 0, nativePath(start), customObject, customWord, selectorWord);
}

FPath* FNFileSystem::chooseFolderOf(int32 kind, const char* title, FPath* start, bool mayCreate) {
    FPath* startObject = nativePath(start) ? start : &defaultPath;
    UFileSelector selector(kind, title, nullptr, 0, startObject);
    FPath* chosen = selector.run() > 0 ? selector.chosenAt(0) : nullptr;
    if (!chosen) return nullptr;
    if (mayCreate && !chosen->isFolder()) chosen->setKind(FPath::kFolder);
    if (!folderExists(chosen) && !(mayCreate && createFolder(chosen))) return nullptr;
    *startObject = *chosen;
    chosen->addRef();
    return chosen;
}

FPath* FNFileSystem::chooseFolder(const char* title, FPath* start) {
    return chooseFolderOf(UFileSelector::kFolder, title, start, true);
}

FPath* FNFileSystem::chooseExistingFolder(const char* title, FPath* start) {
    return chooseFolderOf(UFileSelector::kExistingFolder, title, start, false);
}

// ---- free functions ---------------------------------------------------------------------------

int32 errorCodeFromErrno(int32 error) {
    switch (error) {
        case 0:
            return 0;
        case EPERM:
        case EACCES:
            return -2006;
        case ENOENT:
            return -2002;
        case EIO:
            return -2001;
        case ENOSPC:
            return -2004;
        case ENAMETOOLONG:
            return -2003;
        default:
            return -2000;
    }
}

void getErrorText(int32 code, Orvanta::String& text) {
    switch (code) {
        case 0:
        case -39:
            text.assign("No error occurred.");
            return;
        case -61:
        case -54:
        case -46:
        case -45:
        case EPERM:
        case EACCES:
            text.assign("This operation is not allowed.");
            return;
        case -44:
        case EROFS:
            text.assign("This disk is read only.");
            return;
        case -43:
        case -35:
        case ENOENT:
            text.assign("The file/folder could not be found at this location.");
            return;
        case -38:
        case -36:
        case EIO:
            text.assign("A reading/writing error occurred. This disk is not working normaly.");
            return;
        case -34:
        case -33:
        case ENOSPC:
            text.assign("This disk is full.");
            return;
        case ENAMETOOLONG:
            text.assign("This name is too long.");
            return;
        default:
            text.assign("An unexpected error occurred. The system's description is: ");
            text.append(strerror(code));
    }
}

bool replaceWildcards(Orvanta::String& text, char replacement) {
    const bool stars = replaceChars(text, "*", replacement ? replacement : 'x');
    const bool marks = replaceChars(text, "?", replacement ? replacement : 'S');
    return stars || marks;
}

int32 getVolumeSerialNumber(FPath*) {
    return 0;
}

bool canMakeAlias(FPath* fromPath, FPath* targetPath) {
    FNFileSystem* disk = FNFileSystem::instance();
    return disk->fileExists(targetPath) && (!fromPath || disk->fileExists(fromPath));
}

bool resolveAliasFile(FPath* path) {
    char text[FNPath::kMaxNativePath];
    if (!nativeText(path, text)) return false;
    const std::optional<std::string> target = plat::files::resolveLink(text);
    if (!target) return false;
    nativePath(path)->setNativePath(target->c_str());
    return true;
}

bool revealInFinder(FPath* path) {
    FNFileSystem* disk = FNFileSystem::instance();
    char text[FNPath::kMaxNativePath];
    const bool exists = path && (path->isFolder() ? disk->folderExists(path) : disk->fileExists(path));
    return exists && nativeText(path, text) && plat::files::revealItem(text);
}
