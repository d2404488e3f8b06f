// Sample conversion beside two peers in one run: a plain loop of the same
// scaling, and libsndfile reading and writing the same bytes as a raw PCM
// stream in memory (normalised floats). Items are samples.
#include "curves/optimised/intfloatconvertergeneric.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#ifdef LUMORA_BENCH_SNDFILE
#include <sndfile.h>
#endif

namespace {

IntFloatConverterGeneric converter;

std::vector<float> signal(int64_t count) {
    std::vector<float> samples(static_cast<size_t>(count));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.9f * std::sin(0.01f * float(i));
    return samples;
}

std::vector<uint8_t> storedBytes(int64_t count, int bytes) {
    std::vector<uint8_t> stored(size_t(count) * size_t(bytes));
    for (size_t i = 0; i < stored.size(); ++i) stored[i] = uint8_t(i * 131 + 7);
    return stored;
}

// ---- the converter

void decodeS16Converter(benchmark::State& state) {
    const auto stored = storedBytes(state.range(0), 2);
    std::vector<float> out(size_t(state.range(0)));
    for (auto _ : state) {
        converter.decodeS16(stored.data(), out.data(), int32_t(state.range(0)), 1.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void decodeS24SwappedConverter(benchmark::State& state) {
    const auto stored = storedBytes(state.range(0), 3);
    std::vector<float> out(size_t(state.range(0)));
    for (auto _ : state) {
        converter.decodeS24Swapped(stored.data(), out.data(), int32_t(state.range(0)), 1.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void encodeS16Converter(benchmark::State& state) {
    auto samples = signal(state.range(0));
    std::vector<uint8_t> out(samples.size() * 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            converter.encodeS16(samples.data(), out.data(), int32_t(samples.size()), 1.0f, 0.0f, -1.0f, false));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void encodeS24Converter(benchmark::State& state) {
    auto samples = signal(state.range(0));
    std::vector<uint8_t> out(samples.size() * 3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            converter.encodeS24(samples.data(), out.data(), int32_t(samples.size()), 1.0f, 0.0f, -1.0f, false));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- plain loops

void decodeS16PlainLoop(benchmark::State& state) {
    const auto stored = storedBytes(state.range(0), 2);
    std::vector<float> out(size_t(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < out.size(); ++i) {
            int16_t value;
            std::memcpy(&value, &stored[2 * i], 2);
            out[i] = float(value) * (1.0f / 32768.0f);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void decodeS24SwappedPlainLoop(benchmark::State& state) {
    const auto stored = storedBytes(state.range(0), 3);
    std::vector<float> out(size_t(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < out.size(); ++i) {
            const uint8_t* p = &stored[3 * i];
            const int32_t value = int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8) >> 8;
            out[i] = float(value) * (1.0f / 8388608.0f);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void encodeS16PlainLoop(benchmark::State& state) {
    const auto samples = signal(state.range(0));
    std::vector<int16_t> out(samples.size());
    for (auto _ : state) {
        for (size_t i = 0; i < samples.size(); ++i)
            out[i] = int16_t(std::lrint(std::fmax(-32768.0f, std::fmin(32767.0f, samples[i] * 32768.0f))));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void encodeS24PlainLoop(benchmark::State& state) {
    const auto samples = signal(state.range(0));
    std::vector<uint8_t> out(samples.size() * 3);
    for (auto _ : state) {
        for (size_t i = 0; i < samples.size(); ++i) {
            const int32_t value =
                int32_t(std::lrint(std::fmax(-8388608.0f, std::fmin(8388607.0f, samples[i] * 8388608.0f))));
            out[3 * i] = uint8_t(value);
            out[3 * i + 1] = uint8_t(value >> 8);
            out[3 * i + 2] = uint8_t(value >> 16);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define CONVERSION_SIZES ->Arg(64)->Arg(256)->Arg(1024)->Arg(8192)
BENCHMARK(decodeS16Converter) CONVERSION_SIZES;
BENCHMARK(decodeS16PlainLoop) CONVERSION_SIZES;
BENCHMARK(decodeS24SwappedConverter) CONVERSION_SIZES;
BENCHMARK(decodeS24SwappedPlainLoop) CONVERSION_SIZES;
BENCHMARK(encodeS16Converter) CONVERSION_SIZES;
BENCHMARK(encodeS16PlainLoop) CONVERSION_SIZES;
BENCHMARK(encodeS24Converter) CONVERSION_SIZES;
BENCHMARK(encodeS24PlainLoop) CONVERSION_SIZES;

#ifdef LUMORA_BENCH_SNDFILE

// ---- libsndfile over a memory stream

struct MemoryFile {
    std::vector<uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t fileLength(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t fileSeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->position : fileLength(user);
    file->position = base + offset;
    return file->position;
}

sf_count_t fileRead(void* out, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t available = fileLength(user) - file->position;
    const sf_count_t n = count < available ? count : (available > 0 ? available : 0);
    std::memcpy(out, file->bytes.data() + file->position, size_t(n));
    file->position += n;
    return n;
}

sf_count_t fileWrite(const void* in, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    if (size_t(file->position + count) > file->bytes.size()) file->bytes.resize(size_t(file->position + count));
    std::memcpy(file->bytes.data() + file->position, in, size_t(count));
    file->position += count;
    return count;
}

sf_count_t fileTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

SF_VIRTUAL_IO memoryIo{fileLength, fileSeek, fileRead, fileWrite, fileTell};

// format: SF_FORMAT_PCM_16 or _24 with SF_ENDIAN_LITTLE or _BIG, as the peer op stores.
void sndfileRead(benchmark::State& state, int format, int bytes) {
    MemoryFile file{storedBytes(state.range(0), bytes)};
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_RAW | format;
    SNDFILE* sound = sf_open_virtual(&memoryIo, SFM_READ, &info, &file);
    if (!sound) {
        state.SkipWithError("libsndfile refused the stream");
        return;
    }
    std::vector<float> out(size_t(state.range(0)));
    for (auto _ : state) {
        sf_seek(sound, 0, SEEK_SET);
        benchmark::DoNotOptimize(sf_readf_float(sound, out.data(), state.range(0)));
    }
    sf_close(sound);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sndfileWrite(benchmark::State& state, int format) {
    MemoryFile file;
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_RAW | format;
    SNDFILE* sound = sf_open_virtual(&memoryIo, SFM_WRITE, &info, &file);
    if (!sound) {
        state.SkipWithError("libsndfile refused the stream");
        return;
    }
    const std::vector<float> samples = signal(state.range(0));
    for (auto _ : state) {
        sf_seek(sound, 0, SEEK_SET);
        benchmark::DoNotOptimize(sf_writef_float(sound, samples.data(), state.range(0)));
    }
    sf_close(sound);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void decodeS16Sndfile(benchmark::State& state) { sndfileRead(state, SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE, 2); }
void decodeS24SwappedSndfile(benchmark::State& state) { sndfileRead(state, SF_FORMAT_PCM_24 | SF_ENDIAN_BIG, 3); }
void encodeS16Sndfile(benchmark::State& state) { sndfileWrite(state, SF_FORMAT_PCM_16 | SF_ENDIAN_LITTLE); }
void encodeS24Sndfile(benchmark::State& state) { sndfileWrite(state, SF_FORMAT_PCM_24 | SF_ENDIAN_LITTLE); }

BENCHMARK(decodeS16Sndfile) CONVERSION_SIZES;
BENCHMARK(decodeS24SwappedSndfile) CONVERSION_SIZES;
BENCHMARK(encodeS16Sndfile) CONVERSION_SIZES;
BENCHMARK(encodeS24Sndfile) CONVERSION_SIZES;

#endif

}  // namespace
