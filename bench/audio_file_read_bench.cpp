// Ten minutes of 24-bit stereo at 48 kHz read as float, page cache warm, in
// 4096-frame requests: through AudioAccessor over a block access stream of an
// audio file (the small raw test format: a 12-byte header, then the frames;
// and an AIFF file, big-endian), beside libsndfile's sf_readf_float over the
// same frames as a headerless raw file and as the same AIFF file. Items are
// frames.
#include "audiofiles/aifffilehandler.h"
#include "audiofiles/audioaccessor.h"
#include "audiofiles/audioconverter.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/tests/rawtesthandler.h"
#include "curves/optimised/intfloatconvertergeneric.h"
#include "files/fnpath.h"
#include "tenminutesfile.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int32 kRequest = 4096;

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
void readThroughSndfile(benchmark::State& state, SNDFILE* sound) {
    if (!sound) return state.SkipWithError("no file for libsndfile");
    std::vector<float> out(size_t(kRequest) * 2);
    for (auto _ : state) {
        sf_seek(sound, 0, SEEK_SET);
        while (sf_readf_float(sound, out.data(), kRequest) > 0) benchmark::ClobberMemory();
    }
    sf_close(sound);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_SndfileReadfFloat(benchmark::State& state) { readThroughSndfile(state, openHeaderless()); }
BENCHMARK(BM_SndfileReadfFloat)->Unit(benchmark::kMillisecond);

void BM_SndfileAiffReadfFloat(benchmark::State& state) {
    TenMinutes& files = tenMinutes();
    SF_INFO info{};
    readThroughSndfile(state, files.ok ? sf_open(files.aiff.c_str(), SFM_READ, &info) : nullptr);
}
BENCHMARK(BM_SndfileAiffReadfFloat)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
