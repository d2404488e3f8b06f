// FModuleManager: walking module folders and the per-module cache groups.
#include "services/fmodulemanager.h"

#include "base/cmtime.h"
#include "files/ffiletype.h"
#include "files/fnfilesystem.h"
#include "files/fnfolderwalker.h"
#include "files/fnpath.h"
#include "platform/modules/bundle.h"
#include "services/fdefaultpool.h"
#include "services/fmodulebase.h"
#include "services/iregistryapplication.h"

#include <algorithm>

namespace {

void showStatus(const char* text) {
    if (IRegistryApplication* application = IRegistryApplication::get()) application->showStartupStatus(text);
}

// Seconds of the item's modification time; -1 when it cannot be read.
int64 itemTime(FPath* path) {
    CmTime modified;
    CmTime created;
    return FNFileSystem::instance()->getFileTimes(path, &modified, &created) ? modified.getSeconds() : -1;
}

}  // namespace

FModuleManager::FModuleManager(const char* name) : name(name) { modules.setOwnership(CmContainer::kOwned); }

FFileType& FModuleManager::moduleFileType() {
    static FFileType type("Module", "BNDL", "bundle", "bundle", nullptr, nullptr);
    return type;
}

bool FModuleManager::acceptsPath(FPath* path) {
    if (!path) return false;
    if (path->isTypeOf(FNPath::kClassName) && path->isPackage()) return true;
    return path->getFileType().matches(getModuleFileType());
}

FModuleBase* FModuleManager::createModule(FPath*) { return nullptr; }

bool FModuleManager::restoreModule(FDefaults*, FModuleBase*) { return false; }

bool FModuleManager::storeModule(FDefaults*, FModuleBase*) { return true; }

bool FModuleManager::getCollectionFolder(FNPath& folder) const {
    const std::string path = plat::modules::installedFolder(name.text());
    if (path.empty()) return false;
    folder.setPath(path.c_str(), FPath::kFolder);
    return true;
}

int32 FModuleManager::scan() {
    if (scanned) return 0;
    showStatus(name.text());
    scanned = true;
    FNPath folder(FPath::kFolder);
    const int32 accepted = getCollectionFolder(folder) ? scanFolder(&folder, nullptr) : 0;
    showStatus("");
    return accepted;
}

int32 FModuleManager::rescan() {
    scanned = false;
    return scan();
}

int32 FModuleManager::scanFolder(FPath* folder, const FFileType* filter) {
    if (!folder || !FNFileSystem::instance()->folderExists(folder)) return 0;
    currentFolder = folder;
    FPath* start = folder->clone();
    FNFolderWalker walker(start);
    start->release();
    int32 accepted = 0;
    while (FPath* entry = walker.next()) {
        const bool considered = filter ? entry->getFileType().matches(*filter) : acceptsPath(entry);
        if (!considered) continue;
        FModuleBase* module = createModule(entry);
        if (module && !containsEqual(module) && accept(module))
            ++accepted;
        else if (module)
            module->release();
    }
    currentFolder = nullptr;
    return accepted;
}

bool FModuleManager::addModule(FPath* path) {
    FModuleBase* module = path ? createModule(path) : nullptr;
    if (!module) return false;
    if (!containsEqual(module) && accept(module)) return true;
    module->release();
    return false;
}

bool FModuleManager::containsEqual(FModuleBase* module) const { return modules.containsEqual(module); }

bool FModuleManager::accept(FModuleBase* module) { return restoreFromCache(module) || registerAndCache(module); }

bool FModuleManager::restoreFromCache(FModuleBase* module) {
    Orvanta::String key;
    makeCacheKey(key, module->getPath());
    FDefaults* group = FDefaultPool::instance().getGroup(key.text(), cacheVersion, true);
    int64 stored = 0;
    const bool current = group && group->getInt64(kLastModifiedKey, stored) && stored == modificationTime(module);
    if (current && restoreModule(group, module)) {
        modules.add(module);
        return true;
    }
    FDefaultPool::instance().removeGroup(key.text(), cacheVersion);
    return false;
}

bool FModuleManager::registerAndCache(FModuleBase* module) {
    Orvanta::String key;
    makeCacheKey(key, module->getPath());
    FDefaults* group = FDefaultPool::instance().getGroup(key.text(), cacheVersion, true);
    if (!storeModule(group, module)) {
        FDefaultPool::instance().removeGroup(key.text(), cacheVersion);
        return false;
    }
    if (group) group->setInt64(kLastModifiedKey, modificationTime(module));
    modules.add(module);
    return true;
}

// A bundle's code may be replaced while its folder keeps its time, so the
// executable inside counts too.
int64 FModuleManager::modificationTime(FModuleBase* module) const {
    FPath* path = module->getPath();
    if (!path) return -1;
    int64 newest = itemTime(path);
    if (path->isPackage() || path->isFolder()) {
        Orvanta::String folder;
        path->getFullPath(folder);
        FNPath executable(plat::modules::bundleExecutable(folder.text()).c_str(), FPath::kFile);
        newest = std::max(newest, itemTime(&executable));
    }
    return newest;
}

int32 FModuleManager::indexOfModule(const char* wanted) const {
    Orvanta::String moduleName;
    for (int32 index = 0; index < modules.size(); ++index) {
        moduleAt(index)->getName(moduleName);
        if (moduleName.compare(wanted, 0) == 0) return index;
    }
    return -1;
}

FModuleBase* FModuleManager::findModule(const char* wanted) const { return moduleAt(indexOfModule(wanted)); }

FModuleBase* FModuleManager::moduleAt(int32 index) const { return static_cast<FModuleBase*>(modules.at(index)); }

FModuleBase* FModuleManager::removeModuleAt(int32 index) {
    FModuleBase* module = moduleAt(index);
    if (!module) return nullptr;
    module->addRef();
    modules.removeAt(index);
    return module;
}

void FModuleManager::makeCacheKey(Orvanta::String& key, FPath* modulePath) const {
    Orvanta::String collection;
    FNPath folder(FPath::kFolder);
    if (getCollectionFolder(folder)) folder.getFullPath(collection);
    Orvanta::String moduleFolder;
    Orvanta::String moduleName;
    if (modulePath) {
        modulePath->getFolder(moduleFolder);
        modulePath->getNameWithoutExtension(moduleName, false);
    }
    if (!collection.isEmpty() && moduleFolder.compareN(collection, collection.length(), 0) == 0)
        key.printf("%s%s%s", name.text(), moduleFolder.text() + collection.length(), moduleName.text());
    else
        key.printf("%s\\%s", name.text(), moduleName.text());
}

bool FModuleManager::relativeFolder(FPath* modulePath, Orvanta::String& out) const {
    out.assign("");
    if (!currentFolder || !modulePath) return false;
    if (modulePath->isFolder()) {
        modulePath->getFullPath(out);
    } else {
        modulePath->getFolder(out);
        if (out.length() > 1 && out.text()[out.length() - 1] == '/') out.remove(out.length() - 1);
    }
    Orvanta::String walked;
    currentFolder->getFullPath(walked);
    const int32 length = walked.length();
    if (out.compareN(walked, length, 2) == 0 && (out.length() == length || out.text()[length] == '/'))
        out.remove(0, std::min(out.length(), length + 1));
    return true;
}
