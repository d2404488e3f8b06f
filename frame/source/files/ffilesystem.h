// FFileSystem, the abstract file system: every place where files live (the
// disks, file and resource archives, the virtual file system, plug-in file
// systems) is one of its subclasses, and the rest of the program creates,
// opens, copies, deletes and lists files only through these operations.
//
// Each operation has a harmless default, so a file system implements only
// what it supports. Streams a file system opens go back to its closeStream.
// On top of the others this base copies a file between two file systems with
// progress and cancel, counts the files below a folder and formats byte
// counts. A file system takes no lock: each call runs on the caller's thread.
#pragma once

#include "base/cmobject.h"

class CmTime;
class FFileIterator;
class FPath;
class FStream;
class UProgressHook;

namespace Orvanta {
class String;
}

class FFileSystem : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(FFileSystem, CmObject)

public:
    // Bits of the mode of createFile and openStream.
    static constexpr int32 kModeOpenUrl = 1;     // openStream may open a URL
    static constexpr int32 kModeReadWrite = 2;   // both directions (so does kModeUpdate)
    static constexpr int32 kModeUpdate = 8;
    static constexpr int32 kModeUnbuffered = 32; // a plain descriptor, no stdio buffer
    // The modes the generic copy opens its source and creates its destination with.
    static constexpr int32 kModeRead = 5;
    static constexpr int32 kModeWrite = kModeReadWrite;

    // Blocks of the generic copy.
    static constexpr int64 kCopyBlockSize = 65536;

    // [any-thread] A new file (folders made as needed), or null; *error
    // (when given) receives the system's error number.
    virtual FStream* createFile(FPath* path, int32 mode, int32* error);
    // [any-thread] An existing file, or null; *error as for createFile.
    virtual FStream* openStream(FPath* path, int32 mode, int32* error);
    // [any-thread] Closes and releases a stream this file system opened.
    virtual bool closeStream(FStream* stream);
    // [any-thread]
    virtual bool deleteFile(FPath* path);
    // [any-thread]
    virtual bool fileExists(FPath* path);
    // [any-thread]
    virtual bool rename(FPath* path, const char* newName);
    // [any-thread]
    virtual bool move(FPath* source, FPath* destination, bool adoptDestination);
    // [any-thread] By default copyFileTo within this file system, never overwriting.
    virtual FPath* copyFile(FPath* source, FPath* destination, UProgressHook* progress, int32* error);
    // [main-thread]
    virtual FPath* chooseFolder(const char* title, FPath* path);
    // [main-thread]
    virtual FPath* chooseExistingFolder(const char* title, FPath* path);
    // [any-thread]
    virtual bool createFolder(FPath* path);
    // [any-thread]
    virtual bool setCurrentFolder(FPath* path);
    // [any-thread]
    virtual bool getVolumeName(FPath* path, Orvanta::String& name);
    // [any-thread]
    virtual bool deleteFolder(FPath* path, bool recursive);
    // [any-thread] By default true with both times untouched.
    virtual bool getFileTimes(FPath* path, CmTime* modified, CmTime* created);
    // [any-thread]
    virtual int64 getFileSize(FPath* path);
    // [any-thread]
    virtual int64 getStreamSize(FStream* stream);
    // [any-thread] Always 0; no file system gives it another meaning.
    virtual int32 answerZero();
    // [any-thread] Replaces what names may not hold; by default the name is
    // fine as it is (true).
    virtual bool makeValidName(Orvanta::String& name, char replacement);
    // [any-thread] A new iterator for the caller to release, or null.
    virtual FFileIterator* newIterator(FPath* folder, bool resolveAliases);
    // [any-thread] The files below folder (folders too with countFolders),
    // recursing with recursive; each file's size is added to *totalSize when given.
    virtual int32 countFiles(FPath* folder, bool countFolders, bool recursive, int64* totalSize);

    // [any-thread] Copies source of this file system to destination of
    // destinationSystem in blocks, reporting to progress when given. Answers
    // destination, or null when the source is missing, the destination exists
    // and overwrite is off, a stream cannot be opened, a block fails or the
    // user cancels; a cut destination is deleted.
    FPath* copyFileTo(FPath* source, FFileSystem* destinationSystem, FPath* destination, UProgressHook* progress,
                      bool overwrite, int32* error);

    // [any-thread] The byte count as text with a unit, into buffer of bufferSize bytes.
    char* formatSize(double byteCount, char* buffer, int32 bufferSize);
};
