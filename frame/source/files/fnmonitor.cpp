#include "files/fnmonitor.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "files/fpath.h"
#include "services/cmregularexpression.h"
#include "services/fdefaultpool.h"

#include <mutex>

namespace {

// The monitor, and whether it was shut down; guarded by instanceLock.
std::mutex instanceLock;
FNMonitor* theMonitor = nullptr;
bool shutDownDone = false;

// The monitor goes when the defaults are saved at the end of the run.
const bool gShutDownHook = (FDefaultPool::addSaveHook(&FNMonitor::shutDown), true);

}  // namespace

// ---- the records ------------------------------------------------------------------------------

IFileSystemListener::~IFileSystemListener() {
    FNMonitor::forget(this);
}

FileSystemChange::FileSystemChange(int32 kind, FPath* scope, FPath* path, FPath* oldPath)
    : kind(kind), scope(scope), path(path), oldPath(oldPath) {}

FileSystemChange::~FileSystemChange() {
    for (FPath* held : {scope, path, oldPath})
        if (held) held->release();
}

FNListenerEntry::FNListenerEntry(IFileSystemListener* listener) : listener(listener) {
    watchedPaths.setOwnership(CmContainer::kRetained);
}

FNPathEntry::FNPathEntry(FPath* path, int32 word1, int32 word2) : path(path), word1(word1), word2(word2) {
    path->addRef();
}

FNPathEntry::~FNPathEntry() {
    path->release();
}

// ---- the instance -----------------------------------------------------------------------------

FNMonitor::FNMonitor() {
    listenerEntries.setOwnership(CmContainer::kOwned);
    pathEntries.setOwnership(CmContainer::kOwned);
    excludePatterns.setOwnership(CmContainer::kOwned);
}

FNMonitor::~FNMonitor() {
    stopThread();
    while (!pathEntries.isEmpty())
        unwatchPath(static_cast<FNPathEntry*>(pathEntries.at(0))->path);
}

FNMonitor* FNMonitor::instance() {
    std::lock_guard<std::mutex> guard(instanceLock);
    if (!theMonitor && !shutDownDone) theMonitor = new FNMonitor;
    return theMonitor;
}

void FNMonitor::shutDown() {
    FNMonitor* monitor = nullptr;
    {
        std::lock_guard<std::mutex> guard(instanceLock);
        shutDownDone = true;
        std::swap(monitor, theMonitor);
    }
    if (!monitor) return;
    if (FMessenger* messenger = FMessenger::instance()) messenger->cancelMessages(monitor);
    monitor->release();
}

bool FNMonitor::postChange(FileSystemChange* change) {
    FMessenger* messenger = FMessenger::instance();
    std::lock_guard<std::mutex> guard(instanceLock);
    if (!theMonitor && !shutDownDone) theMonitor = new FNMonitor;
    if (!theMonitor || !messenger) {
        change->release();
        return false;
    }
    auto* message = new FMessage(kPathChangedMessage);
    message->putObject(kChangeKey, change, FMessage::kTakeOver);
    // Under the lock, so that shutDown cannot let the monitor go before the
    // message holds it.
    messenger->postMessage(theMonitor, message, false);
    return true;
}

void FNMonitor::forget(IFileSystemListener* listener) {
    FNMonitor* monitor = nullptr;
    {
        std::lock_guard<std::mutex> guard(instanceLock);
        monitor = theMonitor;
    }
    if (monitor) monitor->removeWatch(listener, nullptr);
}

// ---- watches ----------------------------------------------------------------------------------

FNListenerEntry* FNMonitor::entryOf(IFileSystemListener* listener) const {
    for (int32 i = 0; i < listenerEntries.size(); ++i) {
        auto* entry = static_cast<FNListenerEntry*>(listenerEntries.at(i));
        if (entry->listener == listener) return entry;
    }
    return nullptr;
}

bool FNMonitor::addWatch(IFileSystemListener* listener, FPath* path) {
    if (!listener || !path) return false;
    FNListenerEntry* entry = entryOf(listener);
    if (!entry) {
        entry = new FNListenerEntry(listener);
        listenerEntries.add(entry);
    }
    entry->watchedPaths.add(path);
    return true;
}

bool FNMonitor::removeWatch(IFileSystemListener* listener, FPath* path) {
    FNListenerEntry* entry = entryOf(listener);
    if (!entry) return false;
    for (int32 i = entry->watchedPaths.size() - 1; i >= 0; --i) {
        auto* watched = static_cast<FPath*>(entry->watchedPaths.at(i));
        if (path && !path->isEqual(watched)) continue;
        CmOwned<FPath> held(cmRetained(watched));
        entry->watchedPaths.removeAt(i);
        unwatchPath(held.get());
    }
    if (entry->watchedPaths.isEmpty()) listenerEntries.remove(entry);
    std::lock_guard<FMutex> guard(pathLock);
    if (pathEntries.isEmpty()) stopThread();
    return true;
}

bool FNMonitor::unwatchPath(FPath* path) {
    std::lock_guard<FMutex> guard(pathLock);
    for (int32 i = 0; path && i < pathEntries.size(); ++i) {
        auto* entry = static_cast<FNPathEntry*>(pathEntries.at(i));
        if (!entry->path->isEqual(path)) continue;
        if (entry->watchCount.fetch_sub(1) != 1) return false;
        pathEntries.removeAt(i);
        return true;
    }
    return false;
}

void FNMonitor::addExcludePattern(const char* pattern) {
    if (!pattern) return;
    for (int32 i = 0; i < excludePatterns.size(); ++i) {
        if (static_cast<CmRegularExpression*>(excludePatterns.at(i))->pattern.compare(pattern, 2) == 0) return;
    }
    // Without flags: letters match in either case.
    excludePatterns.add(new CmRegularExpression(pattern, false));
}

// ---- delivery ---------------------------------------------------------------------------------

int32 FNMonitor::receiveMessage(FMessage* message) {
    if (!message || !message->hasId(kPathChangedMessage)) return 0;
    CmObject* change = message->getCmObject(kChangeKey);
    if (change && change->isTypeOf(FileSystemChange::kClassName)) deliver(static_cast<FileSystemChange*>(change));
    return 1;
}

bool FNMonitor::isExcluded(const FPath* path) const {
    if (!path || excludePatterns.isEmpty()) return false;
    FString text;
    path->getFullPath(text);
    for (int32 i = 0; i < excludePatterns.size(); ++i) {
        if (static_cast<CmRegularExpression*>(excludePatterns.at(i))->matches(text.text())) return true;
    }
    return false;
}

// Listeners may add and remove watches while being told, so the sizes are
// read again at every step.
void FNMonitor::deliver(FileSystemChange* change) {
    if (isExcluded(change->getPath())) return;
    CmOwned<FileSystemChange> held(cmRetained(change));
    for (int32 i = 0; i < listenerEntries.size(); ++i) {
        auto* entry = static_cast<FNListenerEntry*>(listenerEntries.at(i));
        for (int32 p = 0; p < entry->watchedPaths.size(); ++p) {
            if (static_cast<FPath*>(entry->watchedPaths.at(p))->isEqual(change->getScope())) {
                entry->listener->onFileSystemChange(change);
                break;
            }
        }
    }
}

// ---- the thread -------------------------------------------------------------------------------

void FNMonitor::startThread() {
    flags |= kThreadRunning;
    if (thread) return;
    thread = new FNMonitorThread;
    thread->setPriority(0);
    thread->start();
}

void FNMonitor::stopThread() {
    flags &= ~kThreadRunning;
    if (!thread) return;
    thread->waitForEnd(-1);
    delete thread;
    thread = nullptr;
}
