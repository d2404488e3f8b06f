#include "files/fnfolderwalker.h"

#include "files/fnfileiterator.h"
#include "files/fnfilesystem.h"

#include <sys/stat.h>

#include <memory>

namespace {

constexpr int32 kAllVolumes = 126;

// The folder's identity on disk; false when it cannot be looked at.
bool identityOf(FPath* folder, std::pair<dev_t, ino_t>& identity) {
    char native[FNPath::kMaxNativePath];
    struct stat status;
    if (!static_cast<FNPath*>(folder)->getNativePath(native, sizeof native) || stat(native, &status) != 0) return false;
    identity = {status.st_dev, status.st_ino};
    return true;
}

}  // namespace

FNFolderWalker::FNFolderWalker(int32 kinds) {
    roots.setOwnership(CmContainer::kOwned);
    pending.setOwnership(CmContainer::kOwned);
    addVolumes(kinds);
    reset();
}

FNFolderWalker::FNFolderWalker(FPath* root) {
    roots.setOwnership(CmContainer::kOwned);
    pending.setOwnership(CmContainer::kOwned);
    if (root) {
        root->addRef();
        roots.add(root);
    } else {
        addVolumes(kAllVolumes);
    }
    reset();
}

FNFolderWalker::FNFolderWalker(CmContainer* from) {
    roots.setOwnership(CmContainer::kOwned);
    pending.setOwnership(CmContainer::kOwned);
    const std::unique_ptr<CmIterator> each(from && !from->isEmpty() ? from->newIterator() : nullptr);
    if (each) {
        for (; !each->isDone(); each->next()) {
            each->current()->addRef();
            roots.add(each->current());
        }
    } else {
        addVolumes(kAllVolumes);
    }
    reset();
}

FNFolderWalker::~FNFolderWalker() {
    pending.removeAll();
    releaseCurrent();
}

void FNFolderWalker::addVolumes(int32 kinds) {
    FNFileSystem::instance()->getVolumes(&roots, kinds);
}

void FNFolderWalker::releaseCurrent() {
    if (iterator) iterator->release();
    if (currentFolder) currentFolder->release();
    iterator = nullptr;
    currentFolder = nullptr;
}

void FNFolderWalker::reset() {
    pending.removeAll();
    pending.addAll(&roots);
    visited.clear();
    releaseCurrent();
}

void FNFolderWalker::addRoot(FPath* path) {
    if (path) roots.add(path);
}

bool FNFolderWalker::openNextFolder() {
    while (CmObject* taken = pending.removeFirst()) {
        auto* folder = static_cast<FPath*>(taken);
        std::pair<dev_t, ino_t> identity;
        const bool listable = folder->isTypeOf(FNPath::kClassName) && FNFileSystem::instance()->folderExists(folder) &&
                              identityOf(folder, identity) && visited.insert(identity).second;
        if (!listable) {
            folder->release();
            continue;
        }
        currentFolder = folder;
        iterator = new FNFileIterator(static_cast<FNPath*>(folder), false);
        return true;
    }
    return false;
}

FPath* FNFolderWalker::next() {
    for (;;) {
        if (!iterator && !openNextFolder()) return nullptr;
        if (FPath* item = iterator->next()) {
            if (item->isFolder() && item->isVisible()) pending.prepend(item->clone());
            return item;
        }
        releaseCurrent();
    }
}
