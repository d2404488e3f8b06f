// What the audio file targets do with a file once it is on disk: open it,
// check that a parsed frame count fits the bytes, read every frame, then
// change its metadata (through change) and force a header rewrite. Header
// only: the support library stands below the audio files.
#pragma once

#include "audiofiles/audiofile.h"
#include "files/fnpath.h"

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <vector>

namespace fuzz {

inline void exerciseAudioFile(const char* name, size_t size, const std::function<void(AudioFile&)>& change) {
    FNPath* path = new FNPath(name, FPath::kFile);
    AudioFile* file = new AudioFile(path);
    path->release();
    if (file->isValid()) {
        const int64 frames = file->getFrameCount();
        const int32 frameSize = file->getFrameSize();
        if (frames < 0 || frameSize <= 0 || frames * frameSize > int64(size)) std::abort();
        if (AudioAccessStream* access = file->openAccessStream(AudioOpenMode::kRead)) {
            std::vector<uint8_t> out(size_t(frameSize) * 16);
            while (access->read(16, out.data()) > 0) {
            }
            access->close();
            AudioAccessStream::release(access);
        }
        change(*file);
        file->setIntegerAttribute("ChunkIXML", 1, 1);
        file->flushHeader(true);
    }
    file->release();
}

}  // namespace fuzz
