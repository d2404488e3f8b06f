// The Sound Designer II decoder: opening a small file (finding and parsing
// its resource fork), and reading 100 MB of 24-bit stereo frames through the
// decoder over a file stream, beside plain fread of the same bytes and
// libsndfile's sf_readf_int of the same file.
#include "sd2decoder.h"
#include "platform/testkit/resourceforkwriter.h"
#include "tests/sd2testhost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#ifdef LUMORA_BENCH_SNDFILE
#include <sndfile.h>
#endif

namespace {

constexpr int kChannels = 2;
constexpr int kSampleBytes = 3;
constexpr int kFrameBytes = kChannels * kSampleBytes;
constexpr int64_t kFileBytes = int64_t(100) << 20;
constexpr int kChunkFrames = 4096;

// Writes bytes to path; false when it could not.
bool writeFile(const std::string& path, const void* bytes, size_t size) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes, 1, size, out) == size;
    return std::fclose(out) == 0 && written;
}

// Files made once per run and removed at its end: a small file and a large
// one of 24-bit stereo frames, each with its companion resource fork.
struct BenchFiles {
    BenchFiles() {
        char pattern[] = "/tmp/sd2-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder = pattern;
        small = folder + "/small.sd2";
        large = folder + "/large.sd2";
        const auto fork = ResourceForkWriter()
                              .add(0x53545220, 1000, ResourceForkWriter::pascal("3"))
                              .add(0x53545220, 1001, ResourceForkWriter::pascal("48000"))
                              .add(0x53545220, 1002, ResourceForkWriter::pascal("2"))
                              .fork();
        std::vector<uint8_t> data(static_cast<size_t>(kFileBytes));
        for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 31);
        writeFile(small, data.data(), 6000);
        writeFile(large, data.data(), data.size());
        writeFile(folder + "/._small.sd2", fork.data(), fork.size());
        writeFile(folder + "/._large.sd2", fork.data(), fork.size());
    }
    ~BenchFiles() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
    std::string folder, small, large;
};

const BenchFiles& files() {
    static BenchFiles made;
    return made;
}

void BM_SD2Open(benchmark::State& state) {
    sd2test::OpenedFile file(files().small);
    for (auto _ : state) {
        SD2Decoder* decoder = new SD2Decoder(nullptr);
        if (decoder->open(&file.stream, file.attributes) != kResultOk) state.SkipWithError("open failed");
        decoder->close();
        decoder->release();
    }
}
BENCHMARK(BM_SD2Open);

void BM_SD2DecoderRead100MB(benchmark::State& state) {
    sd2test::OpenedFile file(files().large);
    SD2Decoder* decoder = new SD2Decoder(nullptr);
    if (decoder->open(&file.stream, file.attributes) != kResultOk) state.SkipWithError("open failed");
    std::vector<uint8_t> buffer(size_t(kChunkFrames) * kFrameBytes);
    for (auto _ : state) {
        decoder->seek(0);
        while (decoder->read(buffer.data(), kChunkFrames) > 0) benchmark::DoNotOptimize(buffer.data());
    }
    decoder->release();
    state.SetBytesProcessed(state.iterations() * (kFileBytes / kFrameBytes * kFrameBytes));
}
BENCHMARK(BM_SD2DecoderRead100MB)->Unit(benchmark::kMillisecond);

void BM_Fread100MB(benchmark::State& state) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(files().large.c_str(), "rb"), &std::fclose);
    std::vector<uint8_t> buffer(size_t(kChunkFrames) * kFrameBytes);
    for (auto _ : state) {
        std::fseek(in.get(), 0, SEEK_SET);
        while (std::fread(buffer.data(), 1, buffer.size(), in.get()) > 0) benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_Fread100MB)->Unit(benchmark::kMillisecond);

#ifdef LUMORA_BENCH_SNDFILE
void BM_SndfileReadfInt100MB(benchmark::State& state) {
    SF_INFO info{};
    SNDFILE* in = sf_open(files().large.c_str(), SFM_READ, &info);
    if (!in) {
        state.SkipWithError(sf_strerror(nullptr));
        return;
    }
    std::vector<int> buffer(size_t(kChunkFrames) * kChannels);
    for (auto _ : state) {
        sf_seek(in, 0, SEEK_SET);
        while (sf_readf_int(in, buffer.data(), kChunkFrames) > 0) benchmark::DoNotOptimize(buffer.data());
    }
    sf_close(in);
    state.SetBytesProcessed(state.iterations() * (kFileBytes / kFrameBytes * kFrameBytes));
}
BENCHMARK(BM_SndfileReadfInt100MB)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
