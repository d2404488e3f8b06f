// Outside bytes as an audio file of the small raw test format, whose header
// may promise any channel count, sample size and frame count: the file must
// refuse or read its frames through both access streams, at positions the
// bytes choose, without reading past what it holds or answering more frames
// than asked for.
#include "audiofiles/audiofile.h"
#include "audiofiles/tests/rawtesthandler.h"
#include "files/fnpath.h"
#include "fuzztarget.h"
#include "tempfile.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr size_t kMaxReadBytes = size_t(1) << 20;

// "RAWT", channels, sample size and frame count, little-endian, then the frames.
std::string rawFile(uint16_t channels, uint16_t sampleSize, uint32_t frames, size_t heldFrames) {
    std::string bytes = "RAWT";
    for (const uint32_t value : {uint32_t(channels), uint32_t(sampleSize)})
        bytes += {char(value), char(value >> 8)};
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(char(frames >> shift));
    const size_t frameBytes = size_t(channels) * ((sampleSize + 7) / 8);
    for (size_t i = 0; i < heldFrames * frameBytes; ++i) bytes.push_back(char(i * 7));
    return bytes;
}

}  // namespace

LUMORA_FUZZ_SEEDS(audio_file_access) {
    return {rawFile(1, 16, 32, 32), rawFile(2, 24, 20, 20), rawFile(8, 32, 4, 4), rawFile(2, 16, 1000, 10),
            rawFile(0, 16, 0, 0)};
}

LUMORA_FUZZ_TARGET(audio_file_access) {
    RawTestHandler::registerOnce();
    fuzz::withTempFile(data, size, ".rawt", [&](const char* name) {
        FNPath* path = new FNPath(name, FPath::kFile);
        AudioFile* file = new AudioFile(path);
        path->release();
        const int64 frames = file->getFrameCount();
        const int32 frameSize = file->getFrameSize();
        if (frames < 0 || (frameSize > 0 && frames * frameSize > int64(size))) std::abort();
        for (int32 mode : {AudioOpenMode::kRead, AudioOpenMode::kRead | AudioOpenMode::kUnbuffered}) {
            AudioAccessStream* access = file->openAccessStream(mode);
            if (!access) continue;
            // Up to 64 frames a read, fewer where the header claims huge frames.
            const size_t frameBytes = size_t(frameSize > 0 ? frameSize : 1);
            const int32 most = int32(std::clamp<size_t>(kMaxReadBytes / frameBytes, 1, 64));
            std::vector<uint8_t> out(frameBytes * size_t(most));
            for (size_t i = 0; i + 1 < size && i < 16; i += 2) {
                access->seek(data[i] % 128);
                const int32 asked = 1 + data[i + 1] % most;
                if (access->read(asked, out.data()) > asked) std::abort();
            }
            access->close();
            AudioAccessStream::release(access);
        }
        file->release();
    });
    return 0;
}
