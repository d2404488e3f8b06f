// Ten minutes of 24-bit stereo at 48 kHz on disk for the audio-file
// benchmarks: in the small raw test format (a 12-byte header, then the
// frames), headerless for libsndfile, and as an AIFF file. Made once per run,
// removed at its end.
#pragma once

#include "audiofiles/tests/aifftestbytes.h"
#include "base/ftypes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifdef LUMORA_BENCH_SNDFILE
#include <sndfile.h>
#endif

namespace {

constexpr int64 kFrames = int64(48000) * 600;
constexpr int32 kFrameBytes = 6;
struct TenMinutes {
    TenMinutes() {
        char pattern[] = "/tmp/audio-file-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder = pattern;
        withHeader = folder + "/ten.rawt";
        headerless = folder + "/ten.raw";
        aiff = folder + "/ten.aif";
        std::vector<uint8> frames(static_cast<size_t>(kFrames * kFrameBytes));
        for (size_t i = 0; i < frames.size(); ++i) frames[i] = uint8(i * 29 + (i >> 9));
        const uint32 count = uint32(kFrames);
        const uint8 header[12] = {'R', 'A', 'W', 'T', 2, 0, 24, 0, uint8(count), uint8(count >> 8),
                                  uint8(count >> 16), uint8(count >> 24)};
        using namespace AiffBytes;
        const std::string aiffHeader = "FORM" + be32(uint32(4 + 26 + 16 + frames.size())) + "AIFF" +
                                       chunk("COMM", comm(2, count, 24, 48000)) + "SSND" +
                                       be32(uint32(8 + frames.size())) + be32(0) + be32(0);
        ok = write(withHeader, header, sizeof header, frames) && write(headerless, nullptr, 0, frames) &&
             write(aiff, reinterpret_cast<const uint8*>(aiffHeader.data()), aiffHeader.size(), frames);
    }
    ~TenMinutes() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    static bool write(const std::string& path, const uint8* header, size_t headerBytes, const std::vector<uint8>& data) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) return false;
        const bool written = (headerBytes == 0 || std::fwrite(header, 1, headerBytes, out) == headerBytes) &&
                             std::fwrite(data.data(), 1, data.size(), out) == data.size();
        return std::fclose(out) == 0 && written;
    }
    std::string folder, withHeader, headerless, aiff;
    bool ok = false;
};

TenMinutes& tenMinutes() {
    static TenMinutes files;
    return files;
}

#ifdef LUMORA_BENCH_SNDFILE
// The headerless file through libsndfile; null when it cannot be had.
inline SNDFILE* openHeaderless() {
    TenMinutes& files = tenMinutes();
    if (!files.ok) return nullptr;
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_RAW | SF_FORMAT_PCM_24 | SF_ENDIAN_LITTLE;
    return sf_open(files.headerless.c_str(), SFM_READ, &info);
}
#endif

}  // namespace
