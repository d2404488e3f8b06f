// FNFileSystem, the file system of the host's own disks: the one process-wide
// object through which every unit creates, opens, copies, moves, deletes,
// lists and looks for files and folders of native paths (FNPath). It opens
// files as FFileStream objects, which go back to closeStream. Paths
// "scheme://NAME/..." lie inside mounted archives (FArchiveManager) and are
// handed to the archive's own file system with their inner path.
//
// Every change the program makes (a file written, removed or renamed, a folder
// made) is reported to the change monitor, which tells its listeners on the
// main thread. Beyond files and folders it lists volumes and reports them
// coming and going, runs the file choosers and remembers a folder per file
// type, and offers the desktop's services: the Trash, links, showing an item
// in the file manager.
//
// Operations take no lock and run on the caller's thread, except the choosers,
// findFiles and the listener list, which belong to the main thread. A null
// path, or one that is not an FNPath, makes an operation fail.
#pragma once

#include "base/cmlinkedlist.h"
#include "files/ffilesystem.h"
#include "files/fnpath.h"
#include "platform/folders/volumewatcher.h"

#include <atomic>

class CmContainer;
class FFileType;
class FUrl;
class FUrlStream;

class FNFileSystem : public FFileSystem {
    CM_DECLARE_ABSTRACT_CLASS(FNFileSystem, FFileSystem)

public:
    // Kinds of change reported to the monitor.
    static constexpr int32 kPathChanged = 1;  // made or written
    static constexpr int32 kPathRemoved = 2;
    static constexpr int32 kPathRenamed = 4;

    // Volume kinds, as bits; a filter is any union of them.
    static constexpr int32 kHardDisk = 2;
    static constexpr int32 kRemovable = 4;
    static constexpr int32 kCompactDisc = 8;
    static constexpr int32 kNetwork = 32;
    static constexpr int32 kArchive = 64;
    static constexpr int32 kAllVolumes = 126;

    // The creator code of files nobody claims.
    static constexpr uint32 kNoCreator = 0x3F3F3F3F;  // "????"

    // [any-thread] The one instance.
    static FNFileSystem* instance();

    // The default-path key of the shared last-used folder of the choosers.
    static constexpr const char* kGlobalDefaultKey = "Global Default";
    // [main-thread] The load and save hooks of the defaults pool that read and
    // write the shared last-used folder under kGlobalDefaultKey.
    static void restoreGlobalDefault();
    static void storeGlobalDefault();

    // [any-thread] Both file-system interface identifiers give the
    // interface part (FNFileSystemInterface), with a reference.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;

    // ---- files and folders -------------------------------------------------------------
    // [any-thread] Makes the containing folders first; a created file starts
    // empty and carries the creator code (when one is set).
    FStream* createFile(FPath* path, int32 mode, int32* error) override;
    // [any-thread] Null for a folder. Archive members open for reading only,
    // and never unbuffered. With kModeOpenUrl an FUrl opens through
    // openUrlStream.
    FStream* openStream(FPath* path, int32 mode, int32* error) override;
    // [any-thread] Closes and releases the stream; a stream open for writing
    // reports its file changed. False when the last data could not be written.
    // A URL's stream goes back to its handler; one no handler holds is closed
    // and released.
    bool closeStream(FStream* stream) override;
    // [any-thread]
    bool deleteFile(FPath* path) override;
    // [any-thread] Any item of that name.
    bool fileExists(FPath* path) override;
    // [any-thread] Never replaces an existing item; a failure leaves the path
    // with its old name.
    bool rename(FPath* path, const char* newName) override;
    // [any-thread] Fails, touching nothing, when the destination exists or the
    // source does not. Across volumes a file is copied and the source deleted.
    // With adoptDestination the source path then names the destination.
    bool move(FPath* source, FPath* destination, bool adoptDestination) override;
    // [any-thread] Never overwrites. Into an existing folder the copy keeps the
    // source's name: the answer is then a new path (the caller's); else it is
    // destination. Null on failure.
    FPath* copyFile(FPath* source, FPath* destination, UProgressHook* progress, int32* error) override;
    // [main-thread] A folder chosen by the user that exists or could be made
    // (the caller's), or null; start is moved to it.
    FPath* chooseFolder(const char* title, FPath* start) override;
    // [main-thread] An existing folder chosen by the user (the caller's), or null.
    FPath* chooseExistingFolder(const char* title, FPath* start) override;
    // [any-thread] Makes the folder a path names, with every missing folder
    // above it; for a file path, the folder holding it.
    bool createFolder(FPath* path) override;
    // [main-thread]
    bool setCurrentFolder(FPath* path) override;
    // [any-thread] A missing item's path is moved to its folder first.
    bool getVolumeName(FPath* path, Orvanta::String& name) override;
    // [any-thread] With recursive, empties the folder first; links inside are
    // removed themselves, never what they point to.
    bool deleteFolder(FPath* path, bool recursive) override;
    // [any-thread] Both times must be given.
    bool getFileTimes(FPath* path, CmTime* modified, CmTime* created) override;
    // [any-thread] 0 when the item cannot be looked at.
    int64 getFileSize(FPath* path) override;
    // [any-thread] 0 for streams that are not file streams.
    int64 getStreamSize(FStream* stream) override;
    // [any-thread] Cuts the name to the longest name the platform allows and
    // replaces '/', '*' and '?' by replacement ('_' for 0); true when anything changed.
    bool makeValidName(Orvanta::String& name, char replacement) override;
    // [any-thread] A new iterator over the folder.
    FFileIterator* newIterator(FPath* folder, bool resolveAliases) override;

    // ---- choosers (main thread) ---------------------------------------------------------
    // Each runs the file selector and answers what the caller releases, null
    // (or 0 items) on cancel. Without a start path the folder remembered for
    // the offered type is used, and the chosen item's folder is remembered.
    // [main-thread]
    virtual FPath* chooseFileToOpen(const char* title, FFileType* type, FPath* start, CmObject* customObject,
                                    int32 customWord);
    // [main-thread]
    virtual FPath* chooseFileToOpenOfTypes(const char* title, CmContainer* types, int32 typeIndex, FPath* start,
                                           CmObject* customObject, int32 customWord, int32 selectorWord);
    // [main-thread] results becomes retaining and receives every chosen item.
    virtual int32 chooseFilesToOpen(const char* title, CmContainer* results, CmContainer* types, int32 typeIndex,
                                    FPath* start, CmObject* customObject, int32 customWord, int32 selectorWord);
    // [main-thread]
    virtual FPath* chooseFileToSave(const char* title, FFileType* type, FPath* start, CmObject* customObject,
                                    int32 customWord, int32 selectorWord);
    // [main-thread]
    virtual FPath* chooseFileToSaveOfTypes(const char* title, CmContainer* types, int32 typeIndex, FPath* start,
                                           CmObject* customObject, int32 customWord, int32 selectorWord);

    // ---- more on folders -----------------------------------------------------------------
    // [any-thread] Makes below destinationRoot every folder found below
    // sourceRoot (no files). False when a folder could not be placed.
    virtual bool replicateFolderTree(FPath* sourceRoot, FPath* destinationRoot);
    // [any-thread] Copies the files of source into destination and, depth
    // levels down (-1: all), its subfolders. Links to folders and packages are
    // skipped. Every copy is tried; false when any failed.
    virtual bool copyFolder(FPath* source, FPath* destination, int32 depth);
    // [any-thread] Removes every subfolder that holds nothing but empty
    // folders; true when the folder itself held nothing else.
    virtual bool removeEmptySubfolders(FPath* folder);
    // [any-thread]
    virtual bool isFolderEmpty(FPath* folder);
    // [any-thread] Into the Trash of the item's volume.
    virtual bool moveToTrash(FPath* path);
    // [any-thread] The path takes the type and its extension, and the file is
    // renamed to match; on failure both stay as they were.
    virtual bool changeFileType(FPath* path, FFileType* type);
    // [any-thread] True for a folder; the path's kind then becomes folder.
    virtual bool folderExists(FPath* path);
    // [main-thread] Adds a copy of every item named name below folder: the items
    // of a folder first, then its subfolders (never through links). Lets the
    // main loop run a step after each folder.
    virtual void findFiles(const char* name, FPath* folder, CmContainer* results);
    // [any-thread] Constant answers kept for interface clients.
    virtual bool answerNoForPath(FPath*) { return false; }
    // [any-thread] Size with a unit, "%.3f KB": the unit goes no higher than
    // largestUnit (1 bytes, 2 KB, 3 MB, anything else GB). False for an empty
    // or missing file.
    virtual bool getFileSizeText(FPath* path, Orvanta::String& text, int32 largestUnit);

    // ---- volumes ---------------------------------------------------------------------------
    // [main-thread] Objects told of volumes mounted ("VolMount") and unmounted
    // ("VolUnmount") by a posted message holding the root under "kRootPath".
    // Borrowed: an object removes itself before it goes.
    virtual void addListener(CmObject* listener);
    // [main-thread]
    virtual void removeListener(CmObject* listener);
    // [any-thread] Adds a new folder path per volume of the kinds (mounted
    // archives first); 0.
    virtual int32 getVolumes(CmContainer* container, int32 kinds);
    // [any-thread] 0 when unknown.
    virtual int32 getVolumeKind(FPath* path);
    // [any-thread] The user's name for a kind, or null.
    virtual const char* getVolumeKindName(int32 kind);
    // [any-thread] A new folder path (the caller's) on the volume's root, or null.
    virtual FPath* getVolumeRoot(FPath* path);
    // [any-thread] Bytes free and in all; both 0 (and false) when the volume
    // cannot be asked. A missing item's folder is measured.
    virtual bool getVolumeSpace(FPath* path, int64* freeBytes, int64* totalBytes);

    // [any-thread] Whether this process may write the item (permissions, ACLs,
    // read-only mounts); false inside archives.
    virtual bool isWritable(FPath* path);
    // [any-thread]
    virtual bool answerNoForPathAndFlag(FPath*, bool) { return false; }
    // [any-thread] Marked invisible, missing, or named with a leading '.'.
    virtual bool isHidden(FPath* path);
    // [worker-thread] Opens the URL through the handler of its protocol and
    // answers the handler's stream, which stays the handler's (closeStream
    // gives it back); null when no handler serves it or it cannot open. May
    // block on the network.
    virtual FStream* openUrlStream(FUrl* url);
    // [any-thread]
    virtual bool answerYes() { return true; }
    // [any-thread] The folder part begins with '/'; archive paths always are.
    virtual bool isAbsolutePath(const FPath* path);
    // [any-thread] "/" and the mount roots of mounted archives.
    virtual bool isRootPathText(const char* text);
    // [any-thread] The creator code stamped on created files; kNoCreator: none.
    virtual void setCreatorCode(uint32 code) { creatorCode = code; }
    // [any-thread]
    virtual uint32 getCreatorCode() const { return creatorCode; }
    // [any-thread] Posts the change to the monitor; nothing once it is shut down.
    virtual void notifyChange(int32 kind, FPath* path, FPath* oldPath);

    // [main-thread] "VolMount" and "VolUnmount" from the volume watcher.
    int32 receiveMessage(FMessage* message) override;

    // [main-thread] Posts a copy of a "VolMount" or "VolUnmount" message (root
    // under "kRootPath" when given) to every listener; false for other ids.
    bool notifyVolumeEvent(const char* id, FPath* root);
    // [main-thread] The remembered folder of the type at typeIndex into out.
    // False when there is no such type; true whenever a key could be made.
    bool defaultPathForType(FPath*& out, Orvanta::String& key, CmContainer* types, int32 typeIndex);
    // [main-thread] The index of the file type chosen in the last file dialog.
    static int32 getLastChosenTypeIndex();
    // [main-thread] The step of the main loop findFiles runs between folders;
    // the application registers it (null: none).
    static void setEventStep(void (*step)());
    // [main-thread] Whether volumes are being watched (while listeners exist).
    bool isWatchingVolumes() const { return volumeWatcher.isRunning(); }

    // [any-thread] makeValidName for a folder text: separators stay.
    virtual bool makeValidFolderName(Orvanta::String& folder, char replacement);

private:
    FNFileSystem();
    ~FNFileSystem() override;
    FNFileSystem(const FNFileSystem&) = delete;

    FPath* chooseFile(int32 kind, const char* title, CmContainer* types, int32 typeIndex, FPath* start,
                      CmObject* customObject, int32 customWord, int32 selectorWord, CmContainer* results, int32* count);
    FPath* chooseFolderOf(int32 kind, const char* title, FPath* start, bool mayCreate);
    void closeUrlStream(FUrlStream* stream);
    bool moveAcrossVolumes(FNPath* source, FNPath* destination);
    bool deleteFolderContents(FPath* folder);
    void onVolumeChange(const plat::folders::VolumeChange& change);

    FNPath defaultPath{FPath::kFile};
    CmLinkedList listeners;
    std::atomic<uint32> creatorCode{kNoCreator};
    plat::folders::VolumeWatcher volumeWatcher;
};

// ---- free functions of the native file system -------------------------------------------

// The file system's error code for a system error number: 0 for 0, -2006 for
// a refused permission, -2002 for a missing item, -2001 for an I/O error,
// -2004 for a full disk, -2003 for a name too long, -2000 for anything else.
int32 errorCodeFromErrno(int32 error);
// The user's text for an error code or a system error number.
void getErrorText(int32 code, Orvanta::String& text);
// Each '*' and '?' becomes replacement, or without one '*' 'x' and '?' 'S';
// true when anything changed.
bool replaceWildcards(Orvanta::String& text, char replacement);
// Volumes have no serial numbers here: always 0.
int32 getVolumeSerialNumber(FPath* path);
// Whether a link to target (an existing item) could be made.
bool canMakeAlias(FPath* fromPath, FPath* targetPath);
// A link's path becomes what the chain of links ends at; false when the path
// is no link or it leads nowhere.
bool resolveAliasFile(FPath* path);
// [main-thread] Shows the existing item in the file manager.
bool revealInFinder(FPath* path);
