// Ten minutes of 24-bit stereo at 48 kHz read as float, page cache warm, in
// 4096-frame requests: through AudioAccessor over a block access stream of an
// audio file (the small raw test format: a 12-byte header, then the frames;
// and an AIFF file, big-endian), beside libsndfile's sf_readf_float over the
// same frames as a headerless raw file and as the same AIFF file. Items are
// frames.
#include "audiofiles/audioaccessor.h"
#include "audiofiles/audioconverter.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/aifffilehandler.h"
#include "audiofiles/tests/aifftestbytes.h"
#include "audiofiles/tests/rawtesthandler.h"
#include "curves/optimised/intfloatconvertergeneric.h"
#include "files/fnpath.h"

#include <benchmark/benchmark.h>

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
constexpr int32 kRequest = 4096;

// The two files, made once per run and removed at its end.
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

void readThroughBlockStream(benchmark::State& state, const std::string& name) {
    static IntFloatConverterGeneric portable;
    AudioConverter::setIntFloatConverter(&portable);
    FNPath* path = new FNPath(name.c_str(), FPath::kFile);
    AudioFile* file = new AudioFile(path);
    path->release();
    {
        AudioAccessor accessor(file, AudioOpenMode::kRead | AudioOpenMode::kUnbuffered, true);
        accessor.setSampleSize(32);
        accessor.setSampleFormat(AudioFormatCode::kFloat);
        accessor.setFrameSize(8);
        std::vector<float> out(size_t(kRequest) * 2);
        for (auto _ : state) {
            accessor.seek(0);
            while (accessor.read(kRequest, out.data()) > 0) benchmark::ClobberMemory();
        }
    }
    file->release();
    AudioConverter::setIntFloatConverter(nullptr);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_AudioAccessorOverBlockStream(benchmark::State& state) {
    TenMinutes& files = tenMinutes();
    if (!files.ok) return state.SkipWithError("no file");
    RawTestHandler::registerOnce();
    readThroughBlockStream(state, files.withHeader);
}
BENCHMARK(BM_AudioAccessorOverBlockStream)->Unit(benchmark::kMillisecond);

void BM_AiffThroughBlockStream(benchmark::State& state) {
    TenMinutes& files = tenMinutes();
    if (!files.ok) return state.SkipWithError("no file");
    AIFFFileHandler::registerOnce();
    readThroughBlockStream(state, files.aiff);
}
BENCHMARK(BM_AiffThroughBlockStream)->Unit(benchmark::kMillisecond);

#ifdef LUMORA_BENCH_SNDFILE
void BM_SndfileReadfFloat(benchmark::State& state) {
    TenMinutes& files = tenMinutes();
    if (!files.ok) return state.SkipWithError("no file");
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_RAW | SF_FORMAT_PCM_24 | SF_ENDIAN_LITTLE;
    SNDFILE* sound = sf_open(files.headerless.c_str(), SFM_READ, &info);
    if (!sound) return state.SkipWithError("libsndfile refused the file");
    std::vector<float> out(size_t(kRequest) * 2);
    for (auto _ : state) {
        sf_seek(sound, 0, SEEK_SET);
        while (sf_readf_float(sound, out.data(), kRequest) > 0) benchmark::ClobberMemory();
    }
    sf_close(sound);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SndfileReadfFloat)->Unit(benchmark::kMillisecond);

void BM_SndfileAiffReadfFloat(benchmark::State& state) {
    TenMinutes& files = tenMinutes();
    if (!files.ok) return state.SkipWithError("no file");
    SF_INFO info{};
    SNDFILE* sound = sf_open(files.aiff.c_str(), SFM_READ, &info);
    if (!sound) return state.SkipWithError("libsndfile refused the file");
    std::vector<float> out(size_t(kRequest) * 2);
    for (auto _ : state) {
        sf_seek(sound, 0, SEEK_SET);
        while (sf_readf_float(sound, out.data(), kRequest) > 0) benchmark::ClobberMemory();
    }
    sf_close(sound);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SndfileAiffReadfFloat)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
