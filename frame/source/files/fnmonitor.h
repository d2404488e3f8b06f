// FNMonitor tells interested objects about the changes the program itself
// makes to files and folders. The native file system reports every file
// written, removed or renamed and every folder made (notifyChange); the report
// travels as a posted "PathChanged" message, so listeners are always told on
// the main thread, in the order the changes were made, whatever thread made
// them. Changes made by other programs are not seen.
//
// A listener watches paths; a change reaches it when one of its watched paths
// equals the change's scope, which is the root "/" for every change of the
// native file system. Changes whose path matches an exclusion pattern reach
// nobody. A listener that goes away is forgotten automatically.
#pragma once

#include "base/cmarray.h"
#include "services/fmutex.h"
#include "services/fthread.h"

#include <atomic>

class CmRegularExpression;
class FPath;
class FileSystemChange;
class FNMonitor;

class IFileSystemListener {
public:
    // [main-thread] The change stays the monitor's.
    virtual void onFileSystemChange(FileSystemChange* change) = 0;

protected:
    // Removes every watch of the listener.
    virtual ~IFileSystemListener();
};

// What changed: kind 1 made or written, 2 removed, 4 renamed (the native file
// system's kPath* values).
class FileSystemChange : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FileSystemChange, CmObject)

public:
    // Takes over the references to the three paths; path and oldPath may be null.
    FileSystemChange(int32 kind, FPath* scope, FPath* path, FPath* oldPath);
    ~FileSystemChange() override;
    FileSystemChange(const FileSystemChange&) = delete;
    FileSystemChange& operator=(const FileSystemChange&) = delete;

    int32 getKind() const { return kind; }
    FPath* getScope() const { return scope; }
    FPath* getPath() const { return path; }
    FPath* getOldPath() const { return oldPath; }

private:
    int32 kind;
    FPath* scope;
    FPath* path;
    FPath* oldPath;
};

// One listener and the paths it watches (retained).
class FNListenerEntry : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FNListenerEntry, CmObject)

public:
    explicit FNListenerEntry(IFileSystemListener* listener);
    FNListenerEntry(const FNListenerEntry&) = delete;

    IFileSystemListener* const listener;
    CmArray watchedPaths{0, 10};
};

// A watched path shared by several watches.
class FNPathEntry : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FNPathEntry, CmObject)

public:
    // path is retained.
    FNPathEntry(FPath* path, int32 word1, int32 word2);
    ~FNPathEntry() override;
    FNPathEntry(const FNPathEntry&) = delete;

    FPath* const path;
    const int32 word1;
    const int32 word2;
    std::atomic<int32> watchCount{1};
};

// The thread that would watch for changes made by other programs; it has
// nothing to do yet.
class FNMonitorThread : public Orvanta::FThread {
public:
    FNMonitorThread() { name.assign("File system monitor"); }
    int32 run() override { return 0; }
};

class FNMonitor : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FNMonitor, CmObject)

public:
    static constexpr const char* kPathChangedMessage = "PathChanged";
    static constexpr const char* kChangeKey = "change";
    static constexpr int32 kThreadRunning = 1;

    // [any-thread] The monitor, made on first call; null once shut down.
    static FNMonitor* instance();
    // [main-thread] At shut-down: lets the monitor go; from then on nothing is
    // reported and no monitor is made again.
    static void shutDown();
    // [any-thread] Posts the change to the monitor (made when needed); takes
    // over the change. False, the change released, after shut-down or
    // without a messenger.
    static bool postChange(FileSystemChange* change);

    // [main-thread] Ends every watch of the listener, when there is a monitor.
    static void forget(IFileSystemListener* listener);

    // [main-thread] The same path may be watched more than once. True.
    bool addWatch(IFileSystemListener* listener, FPath* path);
    // [main-thread] Every watch of path (null: every watch) ends; a listener
    // left without watches is forgotten. False for an unknown listener.
    bool removeWatch(IFileSystemListener* listener, FPath* path);
    // [any-thread] Counts down the entry of an equal path, removing it at
    // zero; true when an entry was removed.
    bool unwatchPath(FPath* path);
    // [main-thread] Changes whose full path matches pattern are dropped. A
    // pattern already present (in any case) is not added again.
    void addExcludePattern(const char* pattern);
    // [main-thread] Delivers a "PathChanged" message; false for other messages.
    int32 receiveMessage(FMessage* message) override;

    // [main-thread]
    void startThread();
    void stopThread();

    int32 countListeners() const { return listenerEntries.size(); }

private:
    FNMonitor();
    ~FNMonitor() override;

    FNListenerEntry* entryOf(IFileSystemListener* listener) const;
    bool isExcluded(const FPath* path) const;
    void deliver(FileSystemChange* change);

    int32 flags = 0;
    CmArray listenerEntries{0, 10};
    CmArray pathEntries{0, 10};
    CmArray excludePatterns{0, 10};
    FNMonitorThread* thread = nullptr;
    FMutex pathLock;
};
