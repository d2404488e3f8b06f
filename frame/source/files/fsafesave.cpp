// The safe save: temporary file, sync, swap, backup removal.
#include "files/fsafesave.h"

#include "files/ffilesystem.h"
#include "files/fnpath.h"
#include "storage/ffilestream.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

CmOwned<FPath> copyOf(const FPath& path) { return CmOwned<FPath>(static_cast<FPath*>(path.clone())); }

// Flushes what the system holds of a native file or folder to the disk.
bool syncToDisk(const char* nativePath, bool folder) {
    const int descriptor = open(nativePath, O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (descriptor < 0) return false;
    const bool synced = fsync(descriptor) == 0;
    close(descriptor);
    return synced;
}

bool syncFile(const FPath& path) {
    if (!path.isTypeOf(FNPath::kClassName)) return true;
    char native[FNPath::kMaxNativePath];
    return static_cast<const FNPath&>(path).getNativePath(native, sizeof native) && syncToDisk(native, false);
}

// Makes a rename in the folder durable; some file systems cannot sync a
// folder, and the rename has happened all the same.
void syncFolderOf(const FPath& path) {
    if (path.isTypeOf(FNPath::kClassName) && !path.getFolderString().isEmpty())
        syncToDisk(path.getFolderString().text(), true);
}

}  // namespace

FSafeSave::FSafeSave(FFileSystem& fileSystem, const FPath& target, const FPath& backup)
    : fileSystem(fileSystem), target(copyOf(target)), backup(copyOf(backup)), temporary(copyOf(target)) {
    temporary->setName(temporaryName(target.getName().text()).text());
}

FSafeSave::~FSafeSave() {
    if (stream) finish(false);
}

Orvanta::String FSafeSave::temporaryName(const char* targetName) {
    Orvanta::String name(".");
    name.append(targetName);
    name.append(".tmp");
    return name;
}

FStream* FSafeSave::begin(int32 mode, int32* error) {
    if (stream) return nullptr;
    stream = fileSystem.createFile(temporary.get(), mode, error);
    return stream;
}

bool FSafeSave::finish(bool ok) {
    if (!stream) return false;
    ok = closeTemporary() && ok && syncFile(*temporary) && swapIn();
    if (!ok) discardTemporary();
    return ok;
}

bool FSafeSave::closeTemporary() {
    FStream* closing = stream;
    stream = nullptr;
    // Closing a file stream ourselves tells whether its last buffered bytes reached the file.
    const bool closed = !closing->isTypeOf(FFileStream::kClassName) || static_cast<FFileStream*>(closing)->close();
    const bool good = closing->isGood();
    return fileSystem.closeStream(closing) && closed && good;
}

bool FSafeSave::swapIn() {
    const bool movedAside = fileSystem.fileExists(target.get());
    if (movedAside) {
        if (fileSystem.fileExists(backup.get()) && !fileSystem.deleteFile(backup.get())) return false;
        if (!renameFile(*target, backup->getName().text())) return false;
    }
    if (!renameFile(*temporary, target->getName().text())) {
        if (movedAside) renameFile(*backup, target->getName().text());
        return false;
    }
    syncFolderOf(*target);
    // Also the backup an interrupted save may have left behind.
    if (fileSystem.fileExists(backup.get())) fileSystem.deleteFile(backup.get());
    return true;
}

bool FSafeSave::renameFile(const FPath& path, const char* newName) {
    CmOwned<FPath> renamed = copyOf(path);
    return fileSystem.rename(renamed.get(), newName);
}

void FSafeSave::discardTemporary() {
    if (fileSystem.fileExists(temporary.get())) fileSystem.deleteFile(temporary.get());
}
