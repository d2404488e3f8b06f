// Ten minutes of 24-bit stereo at 48 kHz read as float, page cache warm, in
// 4096-frame requests: through AudioAccessor over a block access stream of an
// audio file (the small raw test format: a 12-byte header, then the frames),
// beside libsndfile's sf_readf_float over the same frames as a headerless raw
// file. Items are frames.
#include "audiofiles/audioaccessor.h"
#include "audiofiles/audioconverter.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/tests/rawtesthandler.h"
#include "curves/optimised/intfloatconvertergeneric.h"
#include "files/fnpath.h"
#include "tenminutesfile.h"

#include <benchmark/benchmark.h>

#include <vector>


namespace {

constexpr int32 kRequest = 4096;

void BM_AudioAccessorOverBlockStream(benchmark::State& state) {
    TenMinutes& files = tenMinutes();
    if (!files.ok) return state.SkipWithError("no file");
    static IntFloatConverterGeneric portable;
    AudioConverter::setIntFloatConverter(&portable);
    RawTestHandler::registerOnce();
    FNPath* path = new FNPath(files.withHeader.c_str(), FPath::kFile);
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
BENCHMARK(BM_AudioAccessorOverBlockStream)->Unit(benchmark::kMillisecond);

#ifdef LUMORA_BENCH_SNDFILE
void BM_SndfileReadfFloat(benchmark::State& state) {
    SNDFILE* sound = openHeaderless();
    if (!sound) return state.SkipWithError("no file for libsndfile");
    std::vector<float> out(size_t(kRequest) * 2);
    for (auto _ : state) {
        sf_seek(sound, 0, SEEK_SET);
        while (sf_readf_float(sound, out.data(), kRequest) > 0) benchmark::ClobberMemory();
    }
    sf_close(sound);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SndfileReadfFloat)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
