// Access streams over an audio file's bytes. AudioFileAccessStream reads and
// writes straight through an open file stream, frame positions behind the
// header's data offset. AudioBlockAccessStream only reads, through the read-
// block cache the readers of one file share; its file stream is opened
// without system caching, so the cache is the only buffering. Each access
// stream belongs to one thread at a time.
#pragma once

#include "audiofiles/audiostream.h"

class AudioBlockBuffers;
class AudioFile;
class FStream;

class AudioFileAccessStream : public AudioAccessStream {
public:
    // Takes over fileStream, which close gives back to the file system.
    AudioFileAccessStream(AudioFile* file, FStream* fileStream);
    ~AudioFileAccessStream() override;

    int32 read(int32 frames, void* buffer) override;
    int32 write(int32 frames, const void* buffer) override;
    int64 seek(int64 frame) override;
    int64 tell() override;
    // Rewrites the header when frames were written; false when that failed.
    bool close() override;

protected:
    AudioFile* getFile() const;
    // Frames that fit from the position before the file's frame count ends.
    int32 clampToFrameCount(int64 position, int32 frames) const;

    FStream* fileStream;
    int32 frameSize;
    int64 dataOffset;
    bool written = false;
};

class AudioBlockAccessStream : public AudioFileAccessStream {
public:
    AudioBlockAccessStream(AudioFile* file, FStream* fileStream);
    // Gives up its use of the file's cache.
    ~AudioBlockAccessStream() override;

    int32 read(int32 frames, void* buffer) override;
    // Refused.
    int32 write(int32 frames, const void* buffer) override;
    int64 seek(int64 frame) override;
    int64 tell() override;

private:
    // Reads size bytes at offset into a block, then lets the system drop them.
    int32 readBlock(int64 offset, int32 size, uint8* into);

    int64 bytePosition = 0;
    AudioBlockBuffers* cache;
};
