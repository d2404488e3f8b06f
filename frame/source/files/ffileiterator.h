// FFileIterator, the listing of one folder of a file system. Each file system
// hands out its own kind from newIterator; this base lists nothing. The paths
// an iterator hands out stay its own and may change with its next step:
// callers copy what they keep. An iterator is used by one thread at a time.
#pragma once

#include "base/cmobject.h"

class FPath;

class FFileIterator : public CmObject {
    CM_DECLARE_CLASS(FFileIterator, CmObject)

public:
    FFileIterator() = default;
    // The folder is borrowed: its owner keeps it alive while the iterator lives.
    explicit FFileIterator(FPath* folder) : folder(folder) {}

    // The entry at the current position, or null at the end.
    virtual FPath* current();
    // The entry at the current position, which then moves on; null at the end.
    virtual FPath* next();
    // Back to the first entry.
    virtual void reset();

    FPath* getFolder() const { return folder; }

protected:
    FPath* folder = nullptr;
};
