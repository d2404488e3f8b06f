// FNFileSystem: files and folders of native paths over POSIX calls.
#include "files/fnfilesystem.h"

#include "files/fnfileiterator.h"
#include "files/fnpath.h"
#include "storage/ffilestream.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

CM_DEFINE_ABSTRACT_CLASS(FNFileSystem)

namespace {

constexpr mode_t kFolderPermissions = 0777;

FNPath* nativePath(FPath* path) {
    return path && path->isTypeOf(FNPath::kClassName) ? static_cast<FNPath*>(path) : nullptr;
}

// The native text of a native path; false for other paths and overlong texts.
bool nativeText(FPath* path, char (&text)[FNPath::kMaxNativePath]) {
    const FNPath* native = nativePath(path);
    return native && native->getNativePath(text, sizeof text);
}

bool statItem(FPath* path, struct stat& status) {
    char text[FNPath::kMaxNativePath];
    return nativeText(path, text) && stat(text, &status) == 0;
}

// Replaces each of the characters in every byte of text; true when any was replaced.
bool replaceChars(Orvanta::String& text, const char* characters, char replacement) {
    const char substitute = replacement ? replacement : '_';
    bool changed = false;
    for (const char* c = characters; *c; ++c) {
        if (text.indexOf(*c, 1) >= 0) {
            text.replaceChar(*c, substitute);
            changed = true;
        }
    }
    return changed;
}

FStream* openFileStream(FPath* path, int32 mode, bool create, int32* error) {
    FNPath* native = nativePath(path);
    if (!native) return nullptr;
    auto* stream = new FFileStream(mode);
    if (stream->open(native, create, error)) return stream;
    stream->release();
    return nullptr;
}

}  // namespace

int32 errorCodeFromErrno(int32 error) {
    switch (error) {
    case 0: return 0;
    case EPERM:
    case EACCES: return -2006;
    case ENOENT: return -2002;
    case EIO: return -2001;
    case ENOSPC: return -2004;
    case ENAMETOOLONG: return -2003;
    default: return -2000;
    }
}

FNFileSystem* FNFileSystem::instance() {
    static FNFileSystem system;
    return &system;
}

FStream* FNFileSystem::createFile(FPath* path, int32 mode, int32* error) {
    if (!nativePath(path) || !createFolder(path)) return nullptr;
    return openFileStream(path, mode, true, error);
}

FStream* FNFileSystem::openStream(FPath* path, int32 mode, int32* error) {
    if (!nativePath(path) || path->isFolder()) return nullptr;
    return openFileStream(path, mode, false, error);
}

bool FNFileSystem::closeStream(FStream* stream) {
    if (!stream) return false;
    if (stream->isTypeOf(FFileStream::kClassName)) static_cast<FFileStream*>(stream)->close();
    stream->release();
    return true;
}

bool FNFileSystem::deleteFile(FPath* path) {
    char text[FNPath::kMaxNativePath];
    return nativeText(path, text) && unlink(text) == 0;
}

bool FNFileSystem::fileExists(FPath* path) {
    struct stat status;
    return statItem(path, status);
}

bool FNFileSystem::folderExists(FPath* path) {
    struct stat status;
    if (!statItem(path, status) || !S_ISDIR(status.st_mode)) return false;
    path->setKind(FPath::kFolder);
    return true;
}

bool FNFileSystem::createFolder(FPath* path) {
    FNPath* native = nativePath(path);
    if (!native || native->getFolderString().isEmpty()) return false;
    FNPath parent(*native);
    if (native->isFile()) return parent.ascend() && createFolder(&parent);
    if (folderExists(native)) return true;
    if (native->isRoot() || !parent.ascend() || !createFolder(&parent)) return false;
    char text[FNPath::kMaxNativePath];
    if (!nativeText(native, text)) return false;
    // Another thread or program may have made it meanwhile.
    if (mkdir(text, kFolderPermissions) != 0 && !(errno == EEXIST && folderExists(native))) return false;
    native->setKind(FPath::kFolder);
    return true;
}

int64 FNFileSystem::getFileSize(FPath* path) {
    struct stat status;
    return statItem(path, status) ? int64(status.st_size) : 0;
}

bool FNFileSystem::makeValidName(Orvanta::String& name, char replacement) {
    bool changed = false;
    if (name.length() > FNPath::kMaxName) {
        name.remove(FPath::charBoundaryAtOrBefore(name, FNPath::kMaxName));
        changed = true;
    }
    return replaceChars(name, "/*?", replacement) || changed;
}

bool FNFileSystem::makeValidFolderName(Orvanta::String& folder, char replacement) {
    return replaceChars(folder, "*?", replacement);
}

FFileIterator* FNFileSystem::newIterator(FPath* folder, bool resolveAliases) {
    FNPath* native = nativePath(folder);
    return native ? new FNFileIterator(native, resolveAliases) : nullptr;
}

bool FNFileSystem::isAbsolutePath(const FPath* path) {
    return path && path->getFolderString().text()[0] == '/';
}

bool FNFileSystem::isRootPathText(const char* text) { return text && text[0] == '/' && text[1] == 0; }
