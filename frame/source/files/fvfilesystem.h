// FVFileSystem presents one mount point as a file system of its own: a native
// folder, whose contents appear under the virtual root "/", or an archive
// file, which a registered handler opens as a file system (the resource
// archive registers one). Callers use virtual paths and never see where the
// data lies. The GUI description loader opens every skin through it. Writing
// is allowed only while the mount is writable.
//
// Virtual paths are confined to the mount: a path with a "." or ".."
// component maps to nothing, and a native path maps back only when it lies
// inside the mounted folder.
//
// No locking of its own; the inner file system's rules apply.
#pragma once

#include "files/ffileiterator.h"
#include "files/ffilesystem.h"

class FFileType;
class FNPath;

// Opens an archive file of one type as a file system.
class FVfsHandler : public CmObject {
    CM_DECLARE_CLASS(FVfsHandler, CmObject)

public:
    // A new file system for the file (the caller's), or null on failure.
    using Factory = FFileSystem* (*)(const FPath* file);

    FVfsHandler() = default;
    FVfsHandler(FFileType* fileType, Factory factory) : fileType(fileType), factory(factory) {}

    // Borrowed: the registering unit's type, which lives as long as the program.
    FFileType* fileType = nullptr;
    Factory factory = nullptr;
};

// [start-up] Appends a handler; handlers are asked in registration order.
void registerVfsHandler(FFileType* fileType, FVfsHandler::Factory factory);

class FVFileSystem : public FFileSystem {
    CM_DECLARE_CLASS(FVFileSystem, FFileSystem)

public:
    // Flags.
    static constexpr uint8 kMounted = 1;
    static constexpr uint8 kWritable = 2;

    // Mounts nothing.
    FVFileSystem() = default;
    // A native folder, or a native file a handler claims.
    FVFileSystem(const FPath* mountPath, bool readOnly);
    // Shares what the other mounted.
    FVFileSystem(const FVFileSystem& other);
    FVFileSystem& operator=(const FVFileSystem&) = delete;
    ~FVFileSystem() override;

    virtual bool isValid() const { return inner != nullptr; }
    virtual void setWritable(bool state);
    // New paths (the caller's), or null for a path outside the mount.
    virtual FPath* toInnerPath(const FPath* virtualPath) const;
    virtual FPath* toVirtualPath(const FPath* innerPath) const;

    // Copies the files below the folder, sub-folders included, to the same
    // paths in destination. The hook is required.
    bool copyFolderTo(const FPath* folder, FFileSystem* destination, UProgressHook* progress);

    bool isWritable() const { return (flags & kWritable) != 0; }
    FFileSystem* getInner() const { return inner; }
    const FPath* getMountPath() const { return mountPath; }

    // ---- FFileSystem: paths are mapped to the inner file system ------------------------
    // Writing operations need a writable mount.
    FStream* createFile(FPath* path, int32 mode, int32* error) override;
    FStream* openStream(FPath* path, int32 mode, int32* error) override;
    bool closeStream(FStream* stream) override;
    bool deleteFile(FPath* path) override;
    bool fileExists(FPath* path) override;
    bool rename(FPath* path, const char* newName) override;
    bool move(FPath* source, FPath* destination, bool adoptDestination) override;
    // Answers the caller's destination on success.
    FPath* copyFile(FPath* source, FPath* destination, UProgressHook* progress, int32* error) override;
    FPath* chooseFolder(const char* title, FPath* path) override;
    // Always null.
    FPath* chooseExistingFolder(const char* title, FPath* path) override;
    bool createFolder(FPath* path) override;
    bool setCurrentFolder(FPath* path) override;
    bool getVolumeName(FPath* path, Orvanta::String& name) override;
    bool deleteFolder(FPath* path, bool recursive) override;
    bool getFileTimes(FPath* path, CmTime* modified, CmTime* created) override;
    int64 getFileSize(FPath* path) override;
    int64 getStreamSize(FStream* stream) override;
    bool makeValidName(Orvanta::String& name, char replacement) override;
    FFileIterator* newIterator(FPath* path, bool resolveAliases) override;

private:
    bool canWrite() const { return inner && isWritable(); }
    // Calls work with the inner path of path, when there is an inner file system
    // and the path maps; otherwise answers failed.
    template <class Work, class Result>
    Result withInner(FPath* path, Result failed, Work work);

    FPath* mountPath = nullptr;
    FFileSystem* inner = nullptr;
    FNPath* baseFolder = nullptr;
    uint8 flags = kMounted;
};

// Lists one folder of a virtual file system with virtual paths.
class FVFileIterator : public FFileIterator {
    CM_DECLARE_CLASS(FVFileIterator, FFileIterator)

public:
    FVFileIterator() = default;
    // Takes over the inner iterator; the file system must outlive this iterator.
    FVFileIterator(const FVFileSystem* fileSystem, FFileIterator* innerIterator, const FPath* innerFolder);
    FVFileIterator(const FVFileIterator& other);
    FVFileIterator& operator=(const FVFileIterator&) = delete;
    ~FVFileIterator() override;

    // Null before the first step.
    FPath* current() override { return currentPath; }
    FPath* next() override;
    void reset() override;

private:
    const FVFileSystem* fileSystem = nullptr;
    FFileIterator* innerIterator = nullptr;
    FPath* currentPath = nullptr;
    FPath* innerFolder = nullptr;
};
