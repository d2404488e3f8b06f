// FFileStream: opening, the four raw operations over stdio or a descriptor,
// and the progress hook.
#include "storage/ffilestream.h"

#include "files/ffilesystem.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "services/uprogresshook.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CM_DEFINE_CLASS(FFileStream)

FFileStream::FFileStream(const FFileStream& other) : FStream(other), mode(other.mode) {}

FFileStream::~FFileStream() {
    close();
    if (path) path->release();
}

bool FFileStream::isWritable() const {
    return (mode & (FFileSystem::kModeReadWrite | FFileSystem::kModeUpdate)) != 0;
}

// ---- opening and closing --------------------------------------------------------------

bool FFileStream::open(FNPath* file, bool create, int32* error) {
    if (isOpen() || !file) return false;
    char native[FNPath::kMaxNativePath];
    if (!file->getNativePath(native, sizeof native)) {
        if (error) *error = ENAMETOOLONG;
        return false;
    }
    const bool opened = (mode & FFileSystem::kModeUnbuffered) ? openDescriptor(native, create)
                                                              : openFile(native, create);
    if (!opened) {
        if (error) *error = errno;
        return false;
    }
    file->addRef();
    if (path) path->release();
    path = file;
    setFileType(file->getFileTypeAsSet());
    return true;
}

bool FFileStream::openDescriptor(const char* native, bool create) {
    const int access = isWritable() ? O_RDWR : create ? O_WRONLY : O_RDONLY;
    // A created file starts empty, so rewriting a shorter file leaves no old tail.
    const int creation = create ? O_CREAT | O_TRUNC : 0;
    descriptor = ::open(native, access | creation | O_CLOEXEC, 0666);
    return descriptor >= 0;
}

bool FFileStream::openFile(const char* native, bool create) {
    const char* how = create ? (isWritable() ? "wb+e" : "wbe") : (isWritable() ? "rb+e" : "rbe");
    file = std::fopen(native, how);
    if (!file) return false;
    std::setvbuf(file, nullptr, _IOFBF, kBufferSize);
    return true;
}

bool FFileStream::close() {
    bool closed = true;
    if (descriptor >= 0) {
        closed = ::close(descriptor) == 0;
        descriptor = -1;
    }
    if (file) {
        closed = std::fclose(file) == 0;
        file = nullptr;
    }
    if (!closed && streamError == 0) streamError = errno;
    lastOperation = kNone;
    return closed;
}

// ---- state ----------------------------------------------------------------------------

int FFileStream::getDescriptor() const { return descriptor >= 0 ? descriptor : file ? fileno(file) : -1; }

int32 FFileStream::getError(bool raw) const { return raw ? streamError : errorCodeFromErrno(streamError); }

bool FFileStream::isAtEnd() {
    if (file) return std::feof(file) != 0;
    if (descriptor < 0) return true;
    struct stat status;
    return fstat(descriptor, &status) == 0 && lseek(descriptor, 0, SEEK_CUR) == status.st_size;
}

bool FFileStream::truncate(int64 length) {
    const int under = getDescriptor();
    return under >= 0 && ftruncate(under, length) == 0;
}

int64 FFileStream::getSize() {
    if (!isOpen()) return 0;
    const int64 position = tell();
    int64 size = 0;
    if (descriptor >= 0) {
        size = lseek(descriptor, 0, SEEK_END);
        lseek(descriptor, position, SEEK_SET);
    } else {
        fseeko(file, 0, SEEK_END);
        size = tell();
        fseeko(file, position, SEEK_SET);
        lastOperation = kNone;
    }
    return size;
}

// ---- positioning ----------------------------------------------------------------------

void FFileStream::rewind() {
    if (progressHook) progressHook->setValue(0);
    if (descriptor >= 0) {
        lseek(descriptor, 0, SEEK_SET);
    } else if (file) {
        std::rewind(file);
        lastOperation = kNone;
    }
}

void FFileStream::flush() {
    if (!file) return;
    std::fflush(file);
    lastOperation = kNone;
}

FStream* FFileStream::setProgressHook(UProgressHook* hook) {
    progressHook = hook;
    return this;
}

int64 FFileStream::seek(int64 offset, int32 seekMode) {
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (seekMode < kSeekSet || seekMode > kSeekEnd) return -1;
    if (progressHook && seekMode == kSeekSet) progressHook->setValue(int32(offset));
    if (progressHook && seekMode == kSeekCurrent) progressHook->advance(int32(offset));
    if (descriptor >= 0) return lseek(descriptor, offset, kWhence[seekMode]);
    if (!file) return -1;
    lastOperation = kNone;
    return fseeko(file, offset, kWhence[seekMode]) == 0 ? tell() : -1;
}

int64 FFileStream::tell() {
    if (descriptor >= 0) return lseek(descriptor, 0, SEEK_CUR);
    return file ? ftello(file) : -1;
}

// ---- transfers ------------------------------------------------------------------------

bool FFileStream::reportTransfer(int64 count) {
    if (!progressHook) return true;
    if (progressHook->isCancelled()) return false;
    progressHook->advance(int32(count));
    return true;
}

// stdio needs a positioning call between writing and reading.
void FFileStream::turnTo(Direction direction) {
    if (lastOperation != kNone && lastOperation != direction) fseeko(file, 0, SEEK_CUR);
    lastOperation = direction;
}

// The error number says what went wrong; the stdio indicator only that something did.
void FFileStream::noteFileError() {
    if (std::ferror(file) && streamError == 0) streamError = errno ? errno : EIO;
}

int64 FFileStream::readRaw(void* buffer, int64 count) {
    if (count <= 0) return 0;
    if (!reportTransfer(count)) return -1;
    if (descriptor >= 0) return ::read(descriptor, buffer, size_t(count));
    if (!file) return 0;
    turnTo(kReading);
    const size_t got = std::fread(buffer, 1, size_t(count), file);
    noteFileError();
    return int64(got);
}

int64 FFileStream::writeRaw(const void* buffer, int64 count) {
    if (count <= 0) return 0;
    if (!reportTransfer(count)) return -1;
    if (descriptor >= 0) return ::write(descriptor, buffer, size_t(count));
    if (!file) return 0;
    turnTo(kWriting);
    const size_t put = std::fwrite(buffer, 1, size_t(count), file);
    noteFileError();
    return int64(put);
}
