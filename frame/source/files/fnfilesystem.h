// FNFileSystem, the file system of the host's own disks: the one process-wide
// object through which every unit creates, opens, lists and looks for files
// and folders of native paths (FNPath). It opens files as FFileStream objects,
// which go back to closeStream.
//
// This holds the operations that paths and file streams rely on, over POSIX:
// existence tests, folder creation, opening, deleting, sizes, listing, valid
// names and the rules for absolute and root paths. Operations take no lock and
// run on the caller's thread; a path that is not an FNPath makes them fail.
#pragma once

#include "files/ffilesystem.h"

class FNPath;

// The file system's error code for a system error number: 0 for 0, -2006 for
// a refused permission, -2002 for a missing item, -2001 for an I/O error,
// -2004 for a full disk, -2003 for a name too long, -2000 for anything else.
int32 errorCodeFromErrno(int32 error);

class FNFileSystem : public FFileSystem {
    CM_DECLARE_ABSTRACT_CLASS(FNFileSystem, FFileSystem)

public:
    // [any-thread] The one instance, made on first use; never released.
    static FNFileSystem* instance();

    // [any-thread] Makes the containing folders first; a created file starts empty.
    FStream* createFile(FPath* path, int32 mode, int32* error) override;
    // [any-thread] Null for a folder.
    FStream* openStream(FPath* path, int32 mode, int32* error) override;
    // [any-thread] Closes and releases an FFileStream; any other stream is released.
    bool closeStream(FStream* stream) override;
    // [any-thread]
    bool deleteFile(FPath* path) override;
    // [any-thread] Whether any item of that name exists.
    bool fileExists(FPath* path) override;
    // [any-thread] Makes the folder a path names, with every missing folder
    // above it; for a file path, the folder holding it.
    bool createFolder(FPath* path) override;
    // [any-thread] 0 when the item cannot be looked at.
    int64 getFileSize(FPath* path) override;
    // [any-thread] Cuts the name to the longest name the platform allows and
    // replaces '/', '*' and '?' by replacement ('_' for 0); true when anything changed.
    bool makeValidName(Orvanta::String& name, char replacement) override;
    // [any-thread] A new FNFileIterator over the folder.
    FFileIterator* newIterator(FPath* folder, bool resolveAliases) override;

    // [any-thread] True for a folder; the path's kind then becomes folder.
    virtual bool folderExists(FPath* path);
    // [any-thread] The folder part begins with '/'.
    virtual bool isAbsolutePath(const FPath* path);
    // [any-thread] Only "/" is a root.
    virtual bool isRootPathText(const char* text);
    // [any-thread] makeValidName for a folder text: separators stay.
    virtual bool makeValidFolderName(Orvanta::String& folder, char replacement);

private:
    FNFileSystem() = default;
    FNFileSystem(const FNFileSystem&) = delete;
};
