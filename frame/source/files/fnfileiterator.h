// FNFileIterator, the listing of one native folder: one FNPath per item, with
// its kind (file, folder, link, package), visibility and file type. The folder
// is read once, when the iterator is made; reset only rewinds. The entry
// handed out is the iterator's own and is reused for every item, so a listing
// allocates nothing per item and callers copy what they keep.
//
// Items are looked at themselves (lstat): a symbolic link is listed as a link
// (kind 2), never as what it points to, so that nothing walking a listing is
// led out of the tree or round in a circle. With resolveAliases a link to a
// file is handed out as that file; links to folders stay links. Items that are
// neither files, folders nor links (devices, pipes, sockets) and items that
// vanish while being listed are passed over. An iterator belongs to the
// thread that made it.
#pragma once

#include "files/ffileiterator.h"
#include "files/fnpath.h"

#include <string>
#include <vector>

namespace Orvanta {
class IPath2;
}

class FNFileIterator : public FFileIterator {
    CM_DECLARE_CLASS(FNFileIterator, FFileIterator)

public:
    // Lists nothing until initFromInterface.
    FNFileIterator() = default;
    // The folder is borrowed; an unreadable folder lists nothing.
    FNFileIterator(FNPath* folder, bool resolveAliases);
    // Same folder, flag and position; the names are the copy's own.
    FNFileIterator(const FNFileIterator& other) = default;
    FNFileIterator& operator=(const FNFileIterator&) = delete;

    // The item at the current position, or null at the end; items passed over
    // are stepped past, the item returned is not.
    FPath* current() override;
    // current, then one step on.
    FPath* next() override;
    // Back to the first item, without reading the folder again.
    void reset() override { index = 0; }

    // For interface clients: 2 (invalid argument) unless the path behind the
    // interface is an FNPath; else lists that folder and answers 0.
    virtual tresult initFromInterface(Orvanta::IPath2* folder, bool resolveAliases);
    // next, as the item's interface part, or null.
    virtual Orvanta::IPath2* nextInterface();
    // reset; 0.
    virtual tresult resetInterface();

private:
    void openFolder(FNPath* folder, bool resolve);
    // Fills entry for the name at index; false when the item is passed over.
    bool examine(const std::string& name);
    FPath* resolved();

    FNPath entry;
    FNPath aliasTarget;
    bool resolveAliases = false;
    size_t index = 0;
    std::vector<std::string> names;
};
