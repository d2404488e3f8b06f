// FFileStream, the stream over an open file of the native file system. The
// native file system opens it (createFile, openStream) and closes it when the
// stream is handed back (closeStream); in between, every reader and writer
// works on it as an FStream. Access is fixed at opening by the mode: buffered
// through stdio with a 16384-byte buffer, or, with kModeUnbuffered, straight
// through a file descriptor. A progress hook, when set, is told of every
// transfer and can cancel the following ones. A stream is used by one thread
// at a time.
#pragma once

#include "storage/fstream.h"

#include <cstdio>

class FNPath;
class UProgressHook;

class FFileStream : public FStream {
    CM_DECLARE_CLASS(FFileStream, FStream)

public:
    static constexpr int32 kBufferSize = 16384;

    // A stream that is not open yet; mode holds the FFileSystem mode bits.
    explicit FFileStream(int32 mode = 0) : mode(mode) {}
    // A copy does not share the file: it is a stream of the same mode that is not open.
    FFileStream(const FFileStream& other);
    ~FFileStream() override;

    // [opener] Opens or creates the file the path names, keeping a reference
    // to the path and taking its file type. A created file starts empty.
    // False when the stream is open already or the file cannot be opened;
    // *error (when given) then receives the system's error number.
    bool open(FNPath* file, bool create, int32* error);
    // [opener] Closes the file; false when the last buffered data could not be
    // written. The path stays.
    bool close();

    bool isOpen() const { return file || descriptor >= 0; }
    // Either mode bit for both directions.
    bool isWritable() const;
    int32 getMode() const { return mode; }
    FNPath* getPath() const { return path; }
    // The descriptor under the stream, -1 when it is not open.
    int getDescriptor() const;
    // The first error of a buffered transfer: the system's error number with
    // raw, else the file system's error code for it; 0 while there was none.
    int32 getError(bool raw) const;
    // True at the end of the file, and for a stream that is not open.
    bool isAtEnd();
    // Buffered data not yet written is not written first.
    bool truncate(int64 length);
    // The file's size; the position is kept.
    int64 getSize();

    void rewind() override;
    void flush() override;
    // The hook stays the caller's; null removes it.
    FStream* setProgressHook(UProgressHook* hook) override;

    // The hook's value grows by the requested count before each transfer,
    // so it runs ahead of the data by at most one request.
    int64 readRaw(void* buffer, int64 count) override;
    int64 writeRaw(const void* buffer, int64 count) override;
    // Modes 0, 1 and 2 only; anything else answers -1 and does not move.
    int64 seek(int64 offset, int32 seekMode) override;
    int64 tell() override;
    using FStream::seek;
    using FStream::tell;

private:
    enum Direction : int32 { kNone = -1, kReading = 1, kWriting = 2 };

    bool openDescriptor(const char* native, bool create);
    bool openFile(const char* native, bool create);
    // False when the hook has cancelled; else counts the request.
    bool reportTransfer(int64 count);
    void turnTo(Direction direction);
    void noteFileError();

    FNPath* path = nullptr;
    int32 mode;
    int32 streamError = 0;
    FILE* file = nullptr;
    int32 lastOperation = kNone;
    int descriptor = -1;
    UProgressHook* progressHook = nullptr;
};
