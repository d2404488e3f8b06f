// FFileIteratorUrlWrapper lists a folder inside a mounted archive: it walks
// the archive's own iterator and hands out each entry under the archive's
// mount root again ("snd://SOUNDS/folder/a.wav" for the inner "/folder/a.wav"),
// so that callers never see inner paths. Used by one thread at a time.
#pragma once

#include "files/ffileiterator.h"
#include "files/fnpath.h"

class FFileSystem;

class FFileIteratorUrlWrapper : public FFileIterator {
    CM_DECLARE_CLASS(FFileIteratorUrlWrapper, FFileIterator)

public:
    FFileIteratorUrlWrapper() = default;
    // Holds a reference to innerFolder; asks fileSystem for its iterator at once.
    FFileIteratorUrlWrapper(FPath* innerFolder, const char* mountRoot, FFileSystem* fileSystem);
    // Shares the inner folder and iterator, each with a reference of its own.
    FFileIteratorUrlWrapper(const FFileIteratorUrlWrapper& other);
    FFileIteratorUrlWrapper& operator=(const FFileIteratorUrlWrapper&) = delete;
    ~FFileIteratorUrlWrapper() override;

    FPath* current() override;
    FPath* next() override;
    // Rewinds the archive's iterator.
    void reset() override;

private:
    // The entry path for an inner item, or null for none.
    FPath* wrap(const FPath* item);

    FNPath entry;
    FString mountRoot;
    FFileIterator* inner = nullptr;
};
