// Outside bytes as an audio file of the small raw test format, whose header
// may promise any channel count, sample size and frame count: the file must
// refuse or read its frames through both access streams, at positions the
// bytes choose, without reading past what it holds or answering more frames
// than asked for.
#include "audiofiles/audiofile.h"
#include "audiofiles/tests/rawtesthandler.h"
#include "files/fnpath.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RawTestHandler::registerOnce();
    char name[] = "/tmp/audio-file-fuzz-XXXXXX.rawt";
    const int descriptor = mkstemps(name, 5);
    if (descriptor < 0) return 0;
    const bool written = write(descriptor, data, size) == ssize_t(size);
    close(descriptor);
    if (written) {
        FNPath* path = new FNPath(name, FPath::kFile);
        AudioFile* file = new AudioFile(path);
        path->release();
        const int64 frames = file->getFrameCount();
        const int32 frameSize = file->getFrameSize();
        if (frames < 0 || (frameSize > 0 && frames * frameSize > int64(size))) std::abort();
        for (int32 mode : {AudioOpenMode::kRead, AudioOpenMode::kRead | AudioOpenMode::kUnbuffered}) {
            AudioAccessStream* access = file->openAccessStream(mode);
            if (!access) continue;
            std::vector<uint8_t> out(size_t(frameSize > 0 ? frameSize : 1) * 64);
            for (size_t i = 0; i + 1 < size && i < 16; i += 2) {
                access->seek(data[i] % 128);
                const int32 got = access->read(1 + data[i + 1] % 64, out.data());
                if (got > 64) std::abort();
            }
            access->close();
            AudioAccessStream::release(access);
        }
        file->release();
    }
    std::remove(name);
    return 0;
}
