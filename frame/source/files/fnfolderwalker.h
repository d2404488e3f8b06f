// FNFolderWalker visits every item below a set of starting folders (given
// folders, or the volumes), depth first: the items of a folder in listing
// order, then each visible subfolder's subtree, the last found first.
// Invisible folders and packages are handed out but never entered, and
// neither are links: a walk stays inside the trees it was given. A folder
// reached a second time (through a bind mount, say) is not listed again.
// A walker belongs to the thread that made it.
#pragma once

#include "base/cmlinkedlist.h"

#include <sys/types.h>

#include <set>
#include <utility>

class CmContainer;
class FNFileIterator;
class FPath;

class FNFolderWalker {
public:
    // The volumes of those kinds (a union of FNFileSystem's volume kinds).
    explicit FNFolderWalker(int32 kinds);
    // The folder alone (the walker holds a reference); null: every volume.
    explicit FNFolderWalker(FPath* root);
    // Every folder of the container (the walker holds a reference to each);
    // null or empty: every volume.
    explicit FNFolderWalker(CmContainer* roots);
    ~FNFolderWalker();
    FNFolderWalker(const FNFolderWalker&) = delete;
    FNFolderWalker& operator=(const FNFolderWalker&) = delete;

    // Starts the walk again from the roots.
    void reset();
    // Takes over the caller's reference; counts from the next reset.
    void addRoot(FPath* path);
    // The next item, borrowed until the next call; null when the walk is over.
    FPath* next();

private:
    void addVolumes(int32 kinds);
    void releaseCurrent();
    // Lists the next pending folder; false when none is left.
    bool openNextFolder();

    FNFileIterator* iterator = nullptr;
    CmLinkedList pending;
    CmLinkedList roots;
    FPath* currentFolder = nullptr;
    std::set<std::pair<dev_t, ino_t>> visited;
};
