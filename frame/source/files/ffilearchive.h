// FFileArchive, the file system over one archive file. It keeps the
// archive's folders and files as a tree of nodes in memory, answers the
// file-system operations on paths inside the archive ("/" is the root, then
// "/folder/file"), hands out each stored file as a window on the archive file,
// and lets files be replaced, added or deleted without rewriting the archive:
// new content goes to a cache folder of the native file system (or to outside
// files named explicitly). A format supplies the node class and reads and
// writes its directory (the resource archive, FResourceArchive).
//
// Entry names compare without regard to case. Names come from archive files,
// which are outside data: a name is one path component, never empty, "." or
// "..", and holds no '/', CR or LF; extraction and the cache never write
// outside their folder. The cache folder lies in the user's private temporary
// folder and is made with a fresh name (mkdtemp) unless the cache is
// persistent.
//
// An archive is used by one thread at a time. Entry streams opened while
// separate handles are on have file handles of their own and may be read on
// other threads. Archives are not cloned: a copy sharing the open stream and
// the cache folder would close and delete them under the original.
#pragma once

#include "files/ffilearchivenode.h"
#include "files/ffileiterator.h"
#include "files/ffilesystem.h"
#include "files/fpath.h"

#include <atomic>

class FNPath;

class FFileArchive : public FFileSystem {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FFileArchive, FFileSystem)

public:
    // Flags, set before opening.
    static constexpr int32 kPersistentCache = 1;  // the cache survives; files only there are found
    static constexpr int32 kSeparateHandles = 2;  // every entry stream opens its own handle

    // The longest entry name, in bytes.
    static constexpr int32 kMaxNameLength = 255;

    // The browsing tree belongs to the editing framework, which registers how to make one.
    using TreeFactory = CmObject* (*)(const char* rootTitle, CmObject* rootObject, CmObject* owner);

    // Clones the path.
    explicit FFileArchive(const FPath* file);
    // Holds a reference to the stream.
    explicit FFileArchive(FStream* stream);
    FFileArchive(const FFileArchive&) = delete;
    FFileArchive& operator=(const FFileArchive&) = delete;
    // Closes the stream, and deletes the cache folder unless it is persistent.
    ~FFileArchive() override;

    // ---- FFileSystem operations on paths inside the archive -----------------------------
    // File paths only: the node (made when missing) gets its content in the cache.
    FStream* createFile(FPath* path, int32 mode, int32* error) override;
    // Writing first copies the entry to the cache. A file of 0 bytes cannot be opened.
    FStream* openStream(FPath* path, int32 mode, int32* error) override;
    bool closeStream(FStream* stream) override;
    // Marks the node deleted (deleting its cache file first).
    bool deleteFile(FPath* path) override;
    bool fileExists(FPath* path) override;
    // False for the root and for a name an entry cannot have.
    bool rename(FPath* path, const char* newName) override;
    bool getFileTimes(FPath* path, CmTime* modified, CmTime* created) override;
    int64 getFileSize(FPath* path) override;
    int64 getStreamSize(FStream* stream) override;
    // Lists the live children of the folder.
    FFileIterator* newIterator(FPath* path, bool resolveAliases) override;
    using FFileSystem::countFiles;

    // ---- archive operations ----------------------------------------------------------------
    virtual bool createFromFolder(const FPath* folder, int16 flags, UProgressHook* progress,
                                  const Orvanta::FUID* engineId);
    virtual bool open();
    virtual bool rebuild(int32 flags, const FPath* target, UProgressHook* progress);
    // Always true.
    virtual bool close();
    // Files in the folder beside the archive named like it without extension
    // replace the entries at the same places (and are added with addMissing).
    virtual bool applyOverrideFolder(bool addMissing);
    // Into the native folder under the entry's own name, overwriting.
    virtual bool extractFile(FPath* path, const FNPath* destinationFolder, UProgressHook* progress);
    // The root into the folder itself, any other folder into a new sub-folder of its name.
    virtual bool extractFolder(FPath* path, const FNPath* destinationFolder, UProgressHook* progress);
    // File paths only: the file stands for the entry from now on.
    virtual bool setFile(FPath* path, FPath* outsideFile);
    virtual FFileArchiveNode* createNode(bool folder) = 0;
    // A window on the archive file over the node's data (the caller's).
    virtual FStream* createSubStream(FFileArchiveNode* node);

    bool extractAll(const FNPath* destinationFolder, UProgressHook* progress);

    // ---- the tree -------------------------------------------------------------------------
    FFileArchiveNode* findNode(const FPath* path) const;
    // Finds or makes the folders of the path and, for a file path, appends a new
    // file node. Null for a component that cannot be an entry name.
    FFileArchiveNode* createNodePath(const FPath* path);
    void getNodePath(const FFileArchiveNode* node, FPath& out) const;
    int32 countFiles(const FFileArchiveNode* node, bool countFolders, bool recursive, int64* sizeSum) const;
    FFileArchiveNode* findChildFolder(const FFileArchiveNode* node, const char* name) const;
    // One line per node, indented by depth.
    void dumpTree(FStream* out) const;
    FFileArchiveNode* getRoot() const { return root; }

    // ---- the cache --------------------------------------------------------------------------
    // Made on first use; null when no private folder could be had.
    FNPath* getCacheFolder();
    void setCacheFolder(FNPath* folder);
    // Where a path's new content lives (the caller's reference), or null.
    FNPath* getCachePath(const FPath* path, const FFileArchiveNode* node);

    // The archive file's name, or "" without a path.
    void getName(FString& out) const;
    const FPath* getPath() const { return path; }
    FStream* getStream() const { return stream; }
    int32 getFlags() const { return flags; }
    void setFlags(int32 value) { flags = value; }
    int32 countOpenSubStreams() const { return openSubStreams.load(); }

    // Made on first request through the registered factory; null without one.
    CmObject* getTree();
    // [start-up]
    static void setTreeFactory(TreeFactory factory);

    // One component of an archive path: see the file comment.
    static bool isValidEntryName(const char* name);

    // [any-thread] For the archive's entry streams with handles of their own.
    FStream* openArchiveHandle();
    void subStreamOpened() { ++openSubStreams; }
    void subStreamClosed() { --openSubStreams; }

protected:
    // Reports a long operation to a hook: sets its range (byte counts over a
    // scale that keeps them in 31 bits), lends it a cancel flag, starts it,
    // and on leaving finishes it and gives its own flag back.
    class ProgressSession {
    public:
        ProgressSession(UProgressHook* hook, int64 total, bool scaled);
        ProgressSession(const ProgressSession&) = delete;
        ProgressSession& operator=(const ProgressSession&) = delete;
        ~ProgressSession();

        bool isCancelled() const { return cancelled; }
        bool* cancelFlag() { return &cancelled; }

    private:
        UProgressHook* hook;
        bool* previousFlag = nullptr;
        bool cancelled = false;
    };

    void setRoot(FFileArchiveNode* node);
    // Takes the file stream back to the native file system.
    void closeArchiveStream();

    FPath* path = nullptr;
    FStream* stream = nullptr;

private:
    bool extractChildren(const FFileArchiveNode* folder, const FNPath& target, UProgressHook* hook,
                         ProgressSession& session);
    bool applyOverrides(const FNPath& folder, const FString& base, bool addMissing);
    void dumpNode(const FFileArchiveNode* node, FStream* out, int32 depth) const;
    // A live, found node, or null.
    FFileArchiveNode* findLiveNode(const FPath* path) const;
    FNPath* makeCacheFolder();

    FFileArchiveNode* root = nullptr;
    CmObject* tree = nullptr;
    FNPath* cacheFolder = nullptr;
    int32 flags = 0;
    std::atomic<int32> openSubStreams{0};
};

// The archive's iterator: the live children of one folder node, each handed
// out as an archive path that stays valid until the next step.
class FFileArchiveIterator : public FFileIterator {
    CM_DECLARE_CLASS_NO_RECORD(FFileArchiveIterator, FFileIterator)

public:
    // Holds a reference to the folder node; the archive must outlive the iterator.
    FFileArchiveIterator(const FFileArchive* archive, FFileArchiveNode* folder);
    FFileArchiveIterator(const FFileArchiveIterator& other);
    FFileArchiveIterator& operator=(const FFileArchiveIterator&) = delete;
    ~FFileArchiveIterator() override;

    FPath* current() override;
    FPath* next() override;
    void reset() override;

private:
    // Steps over deleted children.
    static FFileArchiveNode* live(FFileArchiveNode* node);

    const FFileArchive* archive;
    FFileArchiveNode* folderNode;
    FFileArchiveNode* position = nullptr;
    FPath currentPath;
};
