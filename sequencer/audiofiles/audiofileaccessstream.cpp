// The two access streams of audio files.
#include "audiofiles/audiofileaccessstream.h"

#include "audiofiles/audioblockbuffers.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/audiofilehandler.h"
#include "files/ffilesystem.h"
#include "platform/files/dropcache.h"
#include "storage/ffilestream.h"

#include <algorithm>

AudioFileAccessStream::AudioFileAccessStream(AudioFile* file, FStream* fileStream)
    : AudioAccessStream(file),
      fileStream(fileStream),
      frameSize(file->getFrameSize()),
      dataOffset(file->getHandler() ? file->getHandler()->getDataOffset() : 0) {}

AudioFileAccessStream::~AudioFileAccessStream() = default;

AudioFile* AudioFileAccessStream::getFile() const { return static_cast<AudioFile*>(stream); }

int32 AudioFileAccessStream::clampToFrameCount(int64 position, int32 frames) const {
    const int64 count = getFile()->getFrameCount();
    if (count < 0 || position < 0) return frames;
    return int32(std::clamp<int64>(count - position, 0, frames));
}

int32 AudioFileAccessStream::read(int32 frames, void* buffer) {
    if (!fileStream || frames <= 0 || frameSize <= 0) return kAudioStreamError;
    frames = clampToFrameCount(tell(), frames);
    const int64 got = fileStream->readRaw(buffer, int64(frames) * frameSize);
    return got <= 0 ? int32(got) : int32(got / frameSize);
}

int32 AudioFileAccessStream::write(int32 frames, const void* buffer) {
    if (!fileStream || frames <= 0 || frameSize <= 0) return kAudioStreamError;
    const int64 at = fileStream->tell();
    const int64 put = fileStream->writeRaw(buffer, int64(frames) * frameSize);
    if (put <= 0) return kAudioStreamError;
    written = true;
    // Readers of the same file must not be served the bytes from before.
    AudioBlockCacheList::getShared().forget(getFile(), at, put);
    const int64 position = tell();
    if (position > getFile()->getFrameCount()) getFile()->setWrittenFrameCount(position);
    return int32(put / frameSize);
}

int64 AudioFileAccessStream::seek(int64 frame) {
    if (!fileStream) return kAudioStreamError;
    return fileStream->seek(frame * frameSize + dataOffset, FStream::kSeekSet) < 0 ? kAudioStreamError : frame;
}

int64 AudioFileAccessStream::tell() {
    if (!fileStream || frameSize <= 0) return kAudioStreamError;
    const int64 position = fileStream->tell();
    return position < 0 ? kAudioStreamError : (position - dataOffset) / frameSize;
}

bool AudioFileAccessStream::close() {
    if (!fileStream) return true;
    AudioFileHandler* handler = getFile()->getHandler();
    // A failed final header is a failed recording, not a saved one.
    const bool headerWritten = !written || (handler && handler->rewriteHeader(*fileStream));
    getFile()->getFileSystem()->closeStream(fileStream);
    fileStream = nullptr;
    return headerWritten;
}

AudioBlockAccessStream::AudioBlockAccessStream(AudioFile* file, FStream* fileStream)
    : AudioFileAccessStream(file, fileStream), cache(AudioBlockCacheList::getShared().acquire(file)) {}

AudioBlockAccessStream::~AudioBlockAccessStream() { AudioBlockCacheList::getShared().releaseUse(cache); }

int32 AudioBlockAccessStream::readBlock(int64 offset, int32 size, uint8* into) {
    if (!fileStream || fileStream->seek(offset, FStream::kSeekSet) != offset) return 0;
    const int32 got = int32(fileStream->readRaw(into, size));
    if (auto* file = dynamic_cast<FFileStream*>(fileStream)) plat::files::dropCache(file->getDescriptor(), offset, size);
    return got;
}

int32 AudioBlockAccessStream::read(int32 frames, void* buffer) {
    if (frames <= 0 || frameSize <= 0) return kAudioStreamError;
    frames = clampToFrameCount(tell(), frames);
    const int64 copied = cache->copy(bytePosition, int64(frames) * frameSize, static_cast<uint8*>(buffer),
                                     [this](int64 offset, int32 size, uint8* into) {
                                         return readBlock(offset, size, into);
                                     });
    if (copied < 0) return kAudioStreamError;
    bytePosition += copied;
    return int32(copied / frameSize);
}

int32 AudioBlockAccessStream::write(int32, const void*) { return kAudioStreamError; }

int64 AudioBlockAccessStream::seek(int64 frame) {
    bytePosition = frame * frameSize + dataOffset;
    return frame;
}

int64 AudioBlockAccessStream::tell() {
    if (frameSize <= 0) return kAudioStreamError;
    return (bytePosition - dataOffset) / frameSize;
}
