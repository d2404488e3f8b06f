// The sample-rate converter beside two peer libraries, 44.1 to 48 kHz on ten
// seconds of stereo noise in blocks of 4096 frames: the band-limited mode at
// its highest level against soxr at high quality and libsamplerate's medium
// sinc, and the linear mode against libsamplerate's linear converter. Items
// are input frames.
#include "audiofiles/alsamplerateconverter.h"

#include <benchmark/benchmark.h>
#include <samplerate.h>
#include <soxr.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr double kSourceRate = 44100;
constexpr double kDestinationRate = 48000;
constexpr int32 kChannels = 2;
constexpr int32 kFrames = 441000;
constexpr int32 kBlock = 4096;

const std::vector<float>& noise() {
    static const std::vector<float> samples = [] {
        std::vector<float> values(size_t(kFrames) * kChannels);
        std::mt19937 generator(7);
        std::uniform_real_distribution<float> distribution(-0.5f, 0.5f);
        for (float& value : values) value = distribution(generator);
        return values;
    }();
    return samples;
}

std::vector<float> outputRoom() {
    const int32 frames = ALSampleRateConverter::estimateOutputFrames(kBlock, kSourceRate, kDestinationRate, 3);
    return std::vector<float>(size_t(frames) * kChannels);
}

void convertWithOurs(benchmark::State& state, int32 quality) {
    const std::vector<float>& input = noise();
    std::vector<float> output = outputRoom();
    ALSampleRateConverter converter(kChannels, kSourceRate, kDestinationRate, quality);
    for (auto _ : state) {
        converter.reset();
        for (int32 start = 0; start < kFrames; start += kBlock) {
            const int32 frames = std::min(kBlock, kFrames - start);
            const int32 produced = converter.convertFloat(input.data() + size_t(start) * kChannels, output.data(),
                                                          frames, kChannels, start + frames == kFrames);
            benchmark::DoNotOptimize(produced);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void convertWithLibsamplerate(benchmark::State& state, int converterType) {
    const std::vector<float>& input = noise();
    std::vector<float> output = outputRoom();
    int error = 0;
    SRC_STATE* converter = src_new(converterType, kChannels, &error);
    if (!converter) {
        state.SkipWithError(src_strerror(error));
        return;
    }
    for (auto _ : state) {
        src_reset(converter);
        long start = 0;
        bool done = false;
        while (!done) {
            const long frames = std::min<long>(kBlock, kFrames - start);
            SRC_DATA data{};
            data.data_in = input.data() + start * kChannels;
            data.data_out = output.data();
            data.input_frames = frames;
            data.output_frames = long(output.size() / kChannels);
            data.src_ratio = kDestinationRate / kSourceRate;
            data.end_of_input = start + frames == kFrames;
            src_process(converter, &data);
            start += data.input_frames_used;
            done = data.end_of_input && data.output_frames_gen == 0;
        }
        benchmark::ClobberMemory();
    }
    src_delete(converter);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_Resample_Level3(benchmark::State& state) { convertWithOurs(state, 3); }
void BM_Resample_LibsamplerateSincMedium(benchmark::State& state) {
    convertWithLibsamplerate(state, SRC_SINC_MEDIUM_QUALITY);
}

void BM_Resample_SoxrHQ(benchmark::State& state) {
    const std::vector<float>& input = noise();
    std::vector<float> output = outputRoom();
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    soxr_t converter = soxr_create(kSourceRate, kDestinationRate, kChannels, &error, &io, &quality, nullptr);
    if (!converter) {
        state.SkipWithError(error);
        return;
    }
    const size_t room = output.size() / kChannels;
    for (auto _ : state) {
        soxr_clear(converter);
        for (int32 start = 0; start < kFrames; start += kBlock) {
            const size_t frames = size_t(std::min(kBlock, kFrames - start));
            size_t used = 0, produced = 0;
            soxr_process(converter, input.data() + size_t(start) * kChannels, frames, &used, output.data(), room,
                         &produced);
        }
        size_t produced = 0;
        do soxr_process(converter, nullptr, 0, nullptr, output.data(), room, &produced);
        while (produced > 0);
        benchmark::ClobberMemory();
    }
    soxr_delete(converter);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_Resample_Linear(benchmark::State& state) { convertWithOurs(state, 0); }
void BM_Resample_LibsamplerateLinear(benchmark::State& state) { convertWithLibsamplerate(state, SRC_LINEAR); }

BENCHMARK(BM_Resample_Level3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resample_SoxrHQ)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resample_LibsamplerateSincMedium)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resample_Linear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Resample_LibsamplerateLinear)->Unit(benchmark::kMillisecond);

}  // namespace
