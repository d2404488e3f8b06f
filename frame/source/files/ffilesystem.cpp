// FFileSystem: the defaults, the copy between file systems and file counting.
#include "files/ffilesystem.h"

#include "files/ffileiterator.h"
#include "files/formatbytesize.h"
#include "files/fpath.h"
#include "services/translatedtext.h"
#include "services/uprogresshook.h"
#include "storage/fstream.h"

#include <vector>

CM_DEFINE_ABSTRACT_CLASS(FFileSystem)

namespace {

TranslatedText kCopyingFileText{"Copying File: "};
// Progress values are 31-bit.
constexpr int64 kLargestProgressValue = 0x7FFFFFFF;

// Reports one copy to a hook: begins it, lends it a cancel flag when it has
// none, and on leaving takes the flag back and ends it.
class CopyProgress {
public:
    CopyProgress(UProgressHook* hook, int64 size, const FString& sourceName, bool* cancelled)
        : hook(hook), cancelled(cancelled) {
        if (!hook) return;
        divisor = hook->getScale();
        // Whatever the hook's own divisor, the range must fit in 31 bits.
        if (size / divisor > kLargestProgressValue) divisor = size / kLargestProgressValue + 1;
        if (!hook->getCancelFlag()) hook->setCancelFlag(cancelled);
        hook->start();
        hook->setMinimum(0);
        hook->setMaximum(int32(size / divisor));
        hook->setValue(0);
        FString text(TranslatedText::get(kCopyingFileText));
        text.append(sourceName);
        hook->setText(text.text());
    }

    CopyProgress(const CopyProgress&) = delete;
    CopyProgress& operator=(const CopyProgress&) = delete;

    ~CopyProgress() {
        if (!hook) return;
        if (hook->getCancelFlag() == cancelled) hook->setCancelFlag(nullptr);
        hook->finish();
    }

    // Counts a block; false when the hook asks to stop.
    bool advance(int64 bytes) {
        if (!hook) return true;
        total += bytes;
        hook->setValue(int32(total / divisor));
        return !hook->isCancelled();
    }

private:
    UProgressHook* hook;
    bool* cancelled;
    int64 divisor = 1;
    int64 total = 0;
};

// False when a block could not be read or written whole; stopping at the
// hook's request sets cancelled.
bool copyBlocks(FStream& source, FStream& destination, CopyProgress& progress, bool& cancelled) {
    std::vector<uint8> block(static_cast<size_t>(FFileSystem::kCopyBlockSize));
    for (;;) {
        const int64 count = source.readRaw(block.data(), FFileSystem::kCopyBlockSize);
        if (count == 0) return true;
        if (count < 0 || destination.writeRaw(block.data(), count) != count) return false;
        if (!progress.advance(count)) {
            cancelled = true;
            return true;
        }
    }
}

}  // namespace

FStream* FFileSystem::createFile(FPath*, int32, int32*) { return nullptr; }

FStream* FFileSystem::openStream(FPath*, int32, int32*) { return nullptr; }

bool FFileSystem::closeStream(FStream*) { return false; }

bool FFileSystem::deleteFile(FPath*) { return false; }

bool FFileSystem::fileExists(FPath*) { return false; }

bool FFileSystem::rename(FPath*, const char*) { return false; }

bool FFileSystem::move(FPath*, FPath*, bool) { return false; }

FPath* FFileSystem::copyFile(FPath* source, FPath* destination, UProgressHook* progress, int32* error) {
    return copyFileTo(source, this, destination, progress, false, error);
}

FPath* FFileSystem::chooseFolder(const char*, FPath*) { return nullptr; }

FPath* FFileSystem::chooseExistingFolder(const char*, FPath*) { return nullptr; }

bool FFileSystem::createFolder(FPath*) { return false; }

bool FFileSystem::setCurrentFolder(FPath*) { return false; }

bool FFileSystem::getVolumeName(FPath*, Orvanta::String&) { return false; }

bool FFileSystem::deleteFolder(FPath*, bool) { return false; }

bool FFileSystem::getFileTimes(FPath*, CmTime*, CmTime*) { return true; }

int64 FFileSystem::getFileSize(FPath*) { return 0; }

int64 FFileSystem::getStreamSize(FStream*) { return 0; }

int32 FFileSystem::answerZero() { return 0; }

bool FFileSystem::makeValidName(Orvanta::String&, char) { return true; }

FFileIterator* FFileSystem::newIterator(FPath*, bool) { return nullptr; }

int32 FFileSystem::countFiles(FPath* folder, bool countFolders, bool recursive, int64* totalSize) {
    FFileIterator* iterator = newIterator(folder, true);
    if (!iterator) return 0;
    int32 count = 0;
    iterator->reset();
    while (FPath* entry = iterator->next()) {
        if (entry->isFolder()) {
            if (countFolders) ++count;
            if (recursive) count += countFiles(entry, countFolders, true, totalSize);
        } else {
            ++count;
            if (totalSize) *totalSize += getFileSize(entry);
        }
    }
    iterator->release();
    return count;
}

FPath* FFileSystem::copyFileTo(FPath* source, FFileSystem* destinationSystem, FPath* destination,
                               UProgressHook* progress, bool overwrite, int32* error) {
    if (!destinationSystem || !fileExists(source)) return nullptr;
    if (!overwrite && destinationSystem->fileExists(destination)) return nullptr;
    const int64 size = progress ? getFileSize(source) : 0;
    if (size <= 0) progress = nullptr;

    FStream* input = openStream(source, kModeRead, error);
    if (!input) return nullptr;
    FStream* output = destinationSystem->createFile(destination, kModeWrite, error);
    if (!output) {
        closeStream(input);
        return nullptr;
    }
    bool cancelled = false;
    bool copied = false;
    {
        CopyProgress report(progress, size, source->getName(), &cancelled);
        copied = copyBlocks(*input, *output, report, cancelled);
    }
    closeStream(input);
    destinationSystem->closeStream(output);
    if (cancelled || !copied) {
        destinationSystem->deleteFile(destination);
        return nullptr;
    }
    return destination;
}

char* FFileSystem::formatSize(double byteCount, char* buffer, int32 bufferSize) {
    return formatByteSize(byteCount, buffer, bufferSize);
}
