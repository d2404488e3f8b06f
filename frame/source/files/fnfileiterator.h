// FNFileIterator, the listing of one native folder: one FNPath per item, with
// the item's kind and visibility. The folder is read once, when the iterator
// is made; the entry handed out is the iterator's own and is reused for every
// item, so callers copy what they keep. Links are listed as what they point
// to; a link whose target is missing, and items that are neither files nor
// folders, are passed over. An iterator is used by one thread at a time.
#pragma once

#include "files/ffileiterator.h"
#include "files/fnpath.h"

#include <string>
#include <vector>

class FNFileIterator : public FFileIterator {
    CM_DECLARE_CLASS(FNFileIterator, FFileIterator)

public:
    FNFileIterator() = default;
    // The folder is borrowed; an unreadable folder lists nothing. Links are
    // always followed, so there is nothing more to resolve.
    FNFileIterator(FNPath* folder, bool resolveAliases);

    FPath* current() override;
    FPath* next() override;
    // Lists the same items again without reading the folder anew.
    void reset() override { index = 0; }

private:
    FNPath entry;
    size_t index = 0;
    std::vector<std::string> names;
};
