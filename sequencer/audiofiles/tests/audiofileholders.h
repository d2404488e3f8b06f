// Owners for the file-format tests: an audio file released and an access
// stream closed and given back when they go out of scope.
#pragma once

#include "audiofiles/audiofile.h"
#include "files/fnpath.h"

#include <memory>
#include <string>

struct AudioFileRelease {
    void operator()(AudioFile* file) const { file->release(); }
};
using HeldAudioFile = std::unique_ptr<AudioFile, AudioFileRelease>;

struct AccessCloser {
    void operator()(AudioAccessStream* access) const {
        access->close();
        AudioAccessStream::release(access);
    }
};
using Access = std::unique_ptr<AudioAccessStream, AccessCloser>;

// The audio file at name; created marks a file about to be written.
inline HeldAudioFile openAudioFile(const std::string& name, bool created = false) {
    FNPath* path = new FNPath(name.c_str(), FPath::kFile);
    HeldAudioFile file(new AudioFile(path, created));
    path->release();
    return file;
}
