// FArchiveManager lets mounted archives be used like folders of the disks. An
// IMountable registers itself; from then on a path "scheme://name/inner/path"
// lies inside that archive, and the native file system forwards every
// operation on such a path to the archive's own file system with the inner
// path ("/inner/path"). Mount names are compared without regard to case: the
// mount root of a path is its scheme, "://" and its name in upper case.
//
// One process-wide instance. Mounting happens on the main thread while file
// operations on any thread look paths up, so the table is locked; a file
// system handed out stays valid while its archive is mounted.
#pragma once

#include "base/cmobject.h"
#include "base/cmthashtable.h"
#include "base/fstring.h"

#include <mutex>

class CmContainer;
class FFileIterator;
class FFileSystem;
class FNPath;
class FPath;
class IMountable;

// One mounted archive. Holds a reference to its mountable and to its file
// system; going away unmounts the archive.
class FileSystemEntry : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FileSystemEntry, CmObject)

public:
    explicit FileSystemEntry(IMountable* mountable);
    ~FileSystemEntry() override;
    FileSystemEntry(const FileSystemEntry&) = delete;
    FileSystemEntry& operator=(const FileSystemEntry&) = delete;

    // Asks the mountable to mount and keeps what it reports.
    bool mount();

    const FString& getScheme() const { return scheme; }
    const FString& getName() const { return name; }
    FFileSystem* getFileSystem() const { return fileSystem; }
    IMountable* getMountable() const { return mountable; }

private:
    FString scheme;
    FString name;
    FFileSystem* fileSystem = nullptr;
    IMountable* mountable;
    bool mounted = false;
};

class FArchiveManager : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FArchiveManager, CmObject)

public:
    // [any-thread] The manager, made on first use.
    static FArchiveManager* instance();
    // [main-thread] Unmounts everything and lets the manager go.
    static void destroyInstance();

    // [main-thread] False when the mountable fails to mount, reports no name, or
    // its name (in any case) is mounted already; a refused archive is unmounted again.
    bool mount(IMountable* mountable);
    // [main-thread] False when the mountable is not mounted.
    bool unmount(IMountable* mountable);

    // [any-thread] The name as given, in upper case or in lower case is mounted.
    bool isMounted(const char* name);
    // [any-thread] The entry (borrowed), or null.
    FileSystemEntry* findEntry(const char* name);
    // [any-thread] The path's mount name is mounted.
    bool isInsideArchive(const FPath* path);
    bool isMountedText(const char* text);
    // [any-thread] The archive's file system (borrowed), or null.
    FFileSystem* getFileSystem(const FPath* path);
    // [any-thread] A new path (the caller's) of the same kind holding the path's
    // inner path, "/" for the mount root itself; null when the path does not
    // begin with its mount root.
    FPath* translatePath(const FPath* path);
    // [any-thread] A new iterator (the caller's) over a folder inside an archive,
    // handing out entries under the folder's mount root; null when the name is
    // not mounted or the path does not translate.
    FFileIterator* newIterator(FPath* folder);
    // [any-thread] A new folder path "scheme://name" for the entry found under
    // name, or null.
    FNPath* makeRootPath(const char* name);
    // [any-thread] Adds a new folder path "scheme://name" per mounted archive.
    void listRoots(CmContainer* container);

    // [any-thread] Text helpers over a path's full path. A path lies in an
    // archive when "://" appears at position 1 or later; the mount name runs
    // from there to the next '/'.
    static bool getScheme(const FPath* path, Orvanta::String& out);
    static bool getMountName(const FPath* path, Orvanta::String& out);
    static bool getMountRoot(const FPath* path, Orvanta::String& out);
    static bool isMountRootPath(const FPath* path);
    static bool isMountRootText(const char* text);
    static bool mountNameOfText(const char* text, Orvanta::String& out);

private:
    // The dictionary's key: a mount name in upper case.
    struct Key {
        FString text;
        friend bool operator==(const Key& a, const Key& b) { return a.text.compare(b.text, 1) == 0; }
    };
    using Table = CmTHashDictionary<Key, FileSystemEntry*>;
    static constexpr int32 kBuckets = 10;

    FArchiveManager();
    ~FArchiveManager() override;

    static uint32 hashKey(const CmTAssociation<Key, FileSystemEntry*>& pair, int32 bucketCount);
    static bool mountRootOfText(const char* text, Orvanta::String& out);
    static FString keyOf(const FileSystemEntry* entry);
    FileSystemEntry* lookup(const Orvanta::String& name);
    FileSystemEntry* lookupLocked(const Orvanta::String& name);
    FileSystemEntry* findEntry(const FPath* path);

    std::mutex lock;
    Table entries{kBuckets, &FArchiveManager::hashKey};
};
