// Eight readers of one 64 MiB file, page cache warm, in 64 KiB requests:
// through the shared read-block cache (whole blocks read with pread, each
// request copied out of a block) beside eight plain pread loops. Items are
// bytes.
#include "audiofiles/audioblockbuffers.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int64 kFileBytes = int64(64) << 20;
constexpr int64 kRequest = 64 << 10;

// The file, made once per run and removed at its end.
struct SharedFile {
    SharedFile() {
        char pattern[] = "/tmp/block-cache-bench-XXXXXX";
        const int made = mkstemp(pattern);
        if (made < 0) return;
        path = pattern;
        std::vector<uint8> bytes(static_cast<size_t>(kFileBytes));
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8(i * 13);
        if (write(made, bytes.data(), bytes.size()) != ssize_t(bytes.size())) path.clear();
        close(made);
        descriptor = path.empty() ? -1 : open(path.c_str(), O_RDONLY);
    }
    ~SharedFile() {
        if (descriptor >= 0) close(descriptor);
        if (!path.empty()) std::remove(path.c_str());
    }
    std::string path;
    int descriptor = -1;
};

SharedFile& sharedFile() {
    static SharedFile file;
    return file;
}

void BM_EightReadersThroughTheBlockCache(benchmark::State& state) {
    static AudioBlockCacheList list;
    SharedFile& file = sharedFile();
    if (file.descriptor < 0) return state.SkipWithError("no file");
    auto* owner = reinterpret_cast<AudioFile*>(&file);
    AudioBlockBuffers* cache = list.acquire(owner);
    const int descriptor = file.descriptor;
    const AudioBlockBuffers::BlockReader reader = [descriptor](int64 offset, int32 size, uint8* into) {
        return int32(pread(descriptor, into, size_t(size), off_t(offset)));
    };
    std::vector<uint8> out(static_cast<size_t>(kRequest));
    for (auto _ : state) {
        for (int64 position = 0; position < kFileBytes; position += kRequest)
            benchmark::DoNotOptimize(cache->copy(position, kRequest, out.data(), reader));
    }
    list.releaseUse(cache);
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_EightReadersThroughTheBlockCache)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EightPlainPreadLoops(benchmark::State& state) {
    SharedFile& file = sharedFile();
    if (file.descriptor < 0) return state.SkipWithError("no file");
    std::vector<uint8> out(static_cast<size_t>(kRequest));
    for (auto _ : state) {
        for (int64 position = 0; position < kFileBytes; position += kRequest)
            benchmark::DoNotOptimize(pread(file.descriptor, out.data(), size_t(kRequest), off_t(position)));
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_EightPlainPreadLoops)->Threads(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
