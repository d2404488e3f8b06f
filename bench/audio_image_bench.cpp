// Waveform images of ten minutes of 24-bit stereo: AudioImage::compute over
// the audio file (raw test format), beside a plain loop over libsndfile float
// reads taking the maxima of every 256 frames; and reading the entries through
// a cursor in order and at random. Items are frames, or entries.
#include "audiofiles/audioconverter.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/audioimage.h"
#include "audiofiles/tests/rawtesthandler.h"
#include "curves/optimised/intfloatconvertergeneric.h"
#include "files/fnpath.h"
#include "tenminutesfile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>


namespace {

// The image of the ten minutes, computed once for the cursor benchmarks.
struct ComputedImage {
    ComputedImage() {
        TenMinutes& files = tenMinutes();
        static IntFloatConverterGeneric portable;
        AudioConverter::setIntFloatConverter(&portable);
        RawTestHandler::registerOnce();
        FNPath* path = new FNPath(files.withHeader.c_str(), FPath::kFile);
        file = new AudioFile(path);
        path->release();
        image = new AudioImage(file, nullptr, false);
    }
    ~ComputedImage() {
        image->release();
        file->release();
    }
    AudioFile* file;
    AudioImage* image;
};

ComputedImage& computed() {
    static ComputedImage once;
    return once;
}

void BM_AudioImageCompute(benchmark::State& state) {
    if (!tenMinutes().ok) return state.SkipWithError("no file");
    ComputedImage& subject = computed();
    for (auto _ : state) {
        subject.image->clear(false);
        if (!subject.image->compute(false, 0, 0, nullptr, nullptr)) return state.SkipWithError("compute failed");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_AudioImageCompute)->Unit(benchmark::kMillisecond);

#ifdef LUMORA_BENCH_SNDFILE
void BM_SndfilePeaksByHand(benchmark::State& state) {
    SNDFILE* sound = openHeaderless();
    if (!sound) return state.SkipWithError("no file for libsndfile");
    std::vector<float> block(size_t(16384) * 2);
    std::vector<float> peaks(size_t(kFrames / 256 + 1) * 4);
    for (auto _ : state) {
        sf_seek(sound, 0, SEEK_SET);
        size_t next = 0;
        sf_count_t got = 0;
        while ((got = sf_readf_float(sound, block.data(), 16384)) > 0) {
            for (sf_count_t run = 0; run < got; run += 256) {
                float maxima[4] = {};
                for (sf_count_t f = run; f < std::min<sf_count_t>(run + 256, got); ++f) {
                    for (int c = 0; c < 2; ++c) {
                        const float sample = block[size_t(f) * 2 + size_t(c)];
                        if (sample > maxima[c * 2]) maxima[c * 2] = sample;
                        if (-sample > maxima[c * 2 + 1]) maxima[c * 2 + 1] = -sample;
                    }
                }
                std::copy(maxima, maxima + 4, peaks.begin() + std::ptrdiff_t(next));
                next += 4;
            }
        }
        benchmark::DoNotOptimize(peaks.data());
    }
    sf_close(sound);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SndfilePeaksByHand)->Unit(benchmark::kMillisecond);
#endif

void readEntries(benchmark::State& state, bool random) {
    if (!tenMinutes().ok) return state.SkipWithError("no file");
    AudioImage& image = *computed().image;
    if (image.getEntryCount() == 0 && !image.compute(false, 0, 0, nullptr, nullptr))
        return state.SkipWithError("compute failed");
    const uint32 count = image.getEntryCount();
    std::vector<uint32> order(count);
    for (uint32 i = 0; i < count; ++i) order[i] = i;
    if (random) std::shuffle(order.begin(), order.end(), std::mt19937(7));
    AudioImageCursor cursor(image);
    for (auto _ : state) {
        float sum = 0.0f;
        for (uint32 index : order) sum += cursor.at(index)[0];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_AudioImageCursorInOrder(benchmark::State& state) { readEntries(state, false); }
void BM_AudioImageCursorAtRandom(benchmark::State& state) { readEntries(state, true); }
BENCHMARK(BM_AudioImageCursorInOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AudioImageCursorAtRandom)->Unit(benchmark::kMillisecond);

}  // namespace
