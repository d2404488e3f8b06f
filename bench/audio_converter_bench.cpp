// The sample-format converter and the accessor, each beside plain code doing
// the same work, 4096-frame blocks:
// - 16-bit big-endian stereo to host-order float through the fast path,
//   against a plain swap-and-scale loop;
// - 24-bit stereo at 48 kHz to 16-bit mono at 44.1 kHz through the pipeline
//   (high quality), against plain loops around soxr at high quality;
// - AudioAccessor::read over a memory stream without conversion, which must
//   cost no more than the stream's own copy (a memcpy), and with conversion
//   to float. Items are frames.
#include "audiofiles/alsamplerateconverter.h"
#include "audiofiles/audioaccessor.h"
#include "audiofiles/audioconverter.h"
#include "audiofiles/tests/memoryaudiostream.h"
#include "curves/optimised/intfloatconvertergeneric.h"

#include <benchmark/benchmark.h>
#include <soxr.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int32 kBlock = 4096;
constexpr int32 kBlocks = 100;

IntFloatConverterGeneric& sampleConverter() {
    static IntFloatConverterGeneric generic;
    AudioConverter::setIntFloatConverter(&generic);
    return generic;
}

std::vector<uint8> noiseBytes(size_t count) {
    std::vector<uint8> bytes(count);
    std::mt19937 generator(11);
    for (uint8& byte : bytes) byte = uint8(generator() >> 7);
    return bytes;
}

AudioConverter::Format format(float rate, int16 sampleSize, int32 sampleFormat, int16 channels, int16 byteOrder) {
    const int16 width = int16(sampleSize == 24 ? 3 : sampleSize / 8);
    return {rate, int16(width * channels), sampleSize, sampleFormat, byteOrder, channels, 0};
}

// ---- 16-bit big-endian stereo to float --------------------------------------------

void bigEndianToFloatFastPath(benchmark::State& state) {
    sampleConverter();
    const std::vector<uint8> input = noiseBytes(size_t(kBlock) * 4);
    std::vector<float> output(size_t(kBlock) * 2);
    AudioConverter converter(false);
    converter.setSource(format(44100, 16, 1, 2, 1));
    converter.setTarget(format(44100, 32, 2, 2, 0));
    converter.gain = 0.5f;
    for (auto _ : state) {
        int32 frames = kBlock;
        benchmark::DoNotOptimize(converter.convert(output.data(), input.data(), frames, false));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

void bigEndianToFloatPlainLoop(benchmark::State& state) {
    const std::vector<uint8> input = noiseBytes(size_t(kBlock) * 4);
    std::vector<float> output(size_t(kBlock) * 2);
    const float scale = 0.5f / 32768.0f;
    for (auto _ : state) {
        for (int32 i = 0; i < kBlock * 2; ++i)
            output[size_t(i)] = float(int16(uint16(input[size_t(2 * i)] << 8 | input[size_t(2 * i + 1)]))) * scale;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

// ---- 24-bit stereo 48 kHz to 16-bit mono 44.1 kHz -------------------------------------

const std::vector<uint8>& int24Stereo() {
    static const std::vector<uint8> bytes = noiseBytes(size_t(kBlock) * kBlocks * 6);
    return bytes;
}

void downmixThroughPipeline(benchmark::State& state) {
    sampleConverter();
    const std::vector<uint8>& input = int24Stereo();
    const int32 room = ALSampleRateConverter::estimateOutputFrames(kBlock, 48000, 44100, 1);
    std::vector<int16> output(static_cast<size_t>(room));
    AudioConverter converter(true);
    converter.setSource(format(48000, 24, 1, 2, 0));
    converter.setTarget(format(44100, 16, 1, 1, 0));
    for (auto _ : state) {
        converter.resetRateConverter();
        for (int32 block = 0; block < kBlocks; ++block) {
            int32 frames = kBlock;
            benchmark::DoNotOptimize(converter.convert(output.data(), input.data() + size_t(block) * kBlock * 6, frames,
                                                       block + 1 == kBlocks));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock * kBlocks);
}

void downmixPlainLoopsAndSoxr(benchmark::State& state) {
    const std::vector<uint8>& input = int24Stereo();
    const size_t room = size_t(kBlock) * 2;
    std::vector<float> floats(size_t(kBlock) * 2);
    std::vector<float> resampled(room * 2);
    std::vector<int16> output(room);
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t error = nullptr;
    soxr_t resampler = soxr_create(48000, 44100, 2, &error, &io, &quality, nullptr);
    auto toMono16 = [&](size_t frames) {
        for (size_t f = 0; f < frames; ++f) {
            const float mean = (resampled[2 * f] + resampled[2 * f + 1]) * 0.5f * 32768.0f;
            output[f] = int16(std::clamp(mean, -32768.0f, 32767.0f));
        }
    };
    for (auto _ : state) {
        soxr_clear(resampler);
        for (int32 block = 0; block < kBlocks; ++block) {
            const uint8* p = input.data() + size_t(block) * kBlock * 6;
            for (int32 i = 0; i < kBlock * 2; ++i, p += 3)
                floats[size_t(i)] = float(int32(uint32(p[0]) << 8 | uint32(p[1]) << 16 | uint32(p[2]) << 24) >> 8) *
                                    (1.0f / 8388608.0f);
            size_t used = 0;
            size_t produced = 0;
            soxr_process(resampler, floats.data(), kBlock, &used, resampled.data(), room, &produced);
            toMono16(produced);
        }
        size_t produced = 0;
        do {
            soxr_process(resampler, nullptr, 0, nullptr, resampled.data(), room, &produced);
            toMono16(produced);
        } while (produced > 0);
        benchmark::ClobberMemory();
    }
    soxr_delete(resampler);
    state.SetItemsProcessed(state.iterations() * kBlock * kBlocks);
}

// ---- accessor reads -----------------------------------------------------------------

void accessorRead(benchmark::State& state, bool convert) {
    sampleConverter();
    auto* stream = new MemoryAudioStream({44100.0f, 2, 16, 1, 0, 4}, int64(kBlock) * kBlocks);
    stream->bytes = noiseBytes(stream->bytes.size());
    AudioAccessor accessor(stream, AudioOpenMode::kRead, true);
    if (convert) {
        accessor.setSampleSize(32);
        accessor.setSampleFormat(AudioFormatCode::kFloat);
        accessor.setFrameSize(8);
    }
    std::vector<uint8> output(size_t(kBlock) * 8);
    for (auto _ : state) {
        accessor.seek(0);
        for (int32 block = 0; block < kBlocks; ++block) benchmark::DoNotOptimize(accessor.read(kBlock, output.data()));
        benchmark::ClobberMemory();
    }
    stream->release();
    state.SetItemsProcessed(state.iterations() * kBlock * kBlocks);
}

void streamCopyAlone(benchmark::State& state) {
    const std::vector<uint8> bytes = noiseBytes(size_t(kBlock) * kBlocks * 4);
    std::vector<uint8> output(size_t(kBlock) * 4);
    for (auto _ : state) {
        for (int32 block = 0; block < kBlocks; ++block)
            std::memcpy(output.data(), bytes.data() + size_t(block) * kBlock * 4, output.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock * kBlocks);
}

}  // namespace

BENCHMARK(bigEndianToFloatFastPath);
BENCHMARK(bigEndianToFloatPlainLoop);
BENCHMARK(downmixThroughPipeline)->Unit(benchmark::kMillisecond);
BENCHMARK(downmixPlainLoopsAndSoxr)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(accessorRead, withoutConversion, false);
BENCHMARK(streamCopyAlone);
BENCHMARK_CAPTURE(accessorRead, toFloat, true);
