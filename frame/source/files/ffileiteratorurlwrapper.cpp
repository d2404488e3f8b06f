#include "files/ffileiteratorurlwrapper.h"

#include "files/ffilesystem.h"

CM_DEFINE_CLASS(FFileIteratorUrlWrapper)

FFileIteratorUrlWrapper::FFileIteratorUrlWrapper(FPath* innerFolder, const char* mountRoot, FFileSystem* fileSystem)
    : FFileIterator(innerFolder), mountRoot(mountRoot) {
    if (folder) folder->addRef();
    if (fileSystem && folder) inner = fileSystem->newIterator(folder, true);
}

FFileIteratorUrlWrapper::FFileIteratorUrlWrapper(const FFileIteratorUrlWrapper& other)
    : FFileIterator(other), entry(other.entry), mountRoot(other.mountRoot), inner(other.inner) {
    if (folder) folder->addRef();
    if (inner) inner->addRef();
}

FFileIteratorUrlWrapper::~FFileIteratorUrlWrapper() {
    if (inner) inner->release();
    if (folder) folder->release();
}

FPath* FFileIteratorUrlWrapper::current() {
    return wrap(inner ? inner->current() : nullptr);
}

FPath* FFileIteratorUrlWrapper::next() {
    return wrap(inner ? inner->next() : nullptr);
}

void FFileIteratorUrlWrapper::reset() {
    if (inner) inner->reset();
}

FPath* FFileIteratorUrlWrapper::wrap(const FPath* item) {
    if (!item) return nullptr;
    FString text(mountRoot);
    FString innerText;
    item->getFullPath(innerText);
    text.append(innerText);
    entry.setPath(text.text(), item->getKind());
    entry.determineFileType(false);
    return &entry;
}
