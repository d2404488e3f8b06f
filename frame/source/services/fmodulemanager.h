// FModuleManager keeps the modules of one named collection, finds them by
// walking folders, and keeps a small cache in the defaults pool so that a
// module whose files did not change since the last start is known without
// loading it.
//
// For each module found, the manager first tries restoreModule with the
// module's cache group (when the group's "LastModified" matches the module's
// files); when that fails the group is dropped and storeModule registers the
// module afresh and fills the group. A module that neither accepts is dropped.
// Derived managers decide what a module is and what its registration means
// (the component registry is the one in this program).
//
// Cache groups are named after the module: "<collection>/<sub-folders>/<name>"
// for a module below the collection's own folder, "<collection>\<name>" for
// one elsewhere.
//
// The manager and its modules belong to the main thread.
#pragma once

#include "base/cmlinkedlist.h"
#include "base/fstring.h"

class FDefaults;
class FFileType;
class FModuleBase;
class FNPath;
class FPath;

class FModuleManager {
public:
    static constexpr const char* kLastModifiedKey = "LastModified";

    explicit FModuleManager(const char* name);
    virtual ~FModuleManager() = default;
    FModuleManager(const FModuleManager&) = delete;
    FModuleManager& operator=(const FModuleManager&) = delete;

    // The file type of module bundles: "Module", code 'BNDL', extension "bundle".
    static FFileType& moduleFileType();

    virtual const FFileType& getModuleFileType() const { return moduleFileType(); }
    // A package, or an item of the module file type.
    virtual bool acceptsPath(FPath* path);
    // A new module for the path (the caller's); none here.
    virtual FModuleBase* createModule(FPath* path);
    // Registers the module from its cache group without loading it; true on success.
    virtual bool restoreModule(FDefaults* cacheEntry, FModuleBase* module);
    // Registers the module (loading it as needed) and fills its cache group,
    // which may be null when the pool keeps none; false when the module is
    // not accepted.
    virtual bool storeModule(FDefaults* cacheEntry, FModuleBase* module);

    // [main-thread] Walks the collection's own folder once; the number of
    // modules accepted (0 when already scanned).
    int32 scan();
    // [main-thread] Walks the folder again; only new modules are added.
    int32 rescan();
    // [main-thread] Walks folder and the folders below it; with a filter only
    // items of that type are considered. The number of modules accepted.
    int32 scanFolder(FPath* folder, const FFileType* filter);
    // [main-thread] Accepts the module of one path as a walk would.
    bool addModule(FPath* path);

    int32 indexOfModule(const char* name) const;
    FModuleBase* findModule(const char* name) const;
    // Takes the module at index out of the list; the caller owns it. Null out of range.
    FModuleBase* removeModuleAt(int32 index);
    int32 countModules() const { return modules.size(); }
    FModuleBase* moduleAt(int32 index) const;

    // The name of the module's cache group.
    void makeCacheKey(Orvanta::String& key, FPath* modulePath) const;
    // While a folder is walked: the module's folder relative to it (true).
    // Otherwise out is emptied and the answer is false.
    bool relativeFolder(FPath* modulePath, Orvanta::String& out) const;

    const FString& getName() const { return name; }
    int32 getCacheVersion() const { return cacheVersion; }

protected:
    // The collection's own folder: "<prefix>/lib/lumora/<name>" beside the
    // program; false when the program's folder is unknown.
    virtual bool getCollectionFolder(FNPath& folder) const;

private:
    // Accepts the module from its cache or by registering it; false when neither worked.
    bool accept(FModuleBase* module);
    bool restoreFromCache(FModuleBase* module);
    bool registerAndCache(FModuleBase* module);
    // The newest modification time of the module's files, in seconds; -1 when unknown.
    int64 modificationTime(FModuleBase* module) const;
    bool containsEqual(FModuleBase* module) const;

    CmLinkedList modules;
    FString name;
    int32 cacheVersion = 1;
    bool scanned = false;
    FPath* currentFolder = nullptr;
};
