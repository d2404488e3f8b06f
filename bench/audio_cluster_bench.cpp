// Reading a cluster spliced from 1000 segments of four streams, beside
// reading one stream of the same length directly and through a cluster of
// one segment: what the segment walk costs per call.
#include "audiofiles/audiocluster.h"
#include "audiofiles/tests/memoryaudiostream.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int64 kFrames = 1 << 20;  // stereo 16-bit
constexpr int32 kBlock = 4096;
constexpr int32 kSegments = 1000;

MemoryAudioStream* stereoStream(int64 frames) { return new MemoryAudioStream(MemoryAudioStream::Format{}, frames); }

// Four streams, each segment taking the next stretch of one of them in turn.
AudioCluster* splicedCluster(std::vector<MemoryAudioStream*>& streams) {
    for (int i = 0; i < 4; ++i) streams.push_back(stereoStream(kFrames));
    auto* cluster = new AudioCluster(streams[0]);
    cluster->removeRange(0, kFrames);
    cluster->removeLastSegment();
    const int64 length = kFrames / kSegments;
    for (int32 i = 0; i < kSegments; ++i)
        cluster->insertRange(int64(i) * length, length, streams[size_t(i % 4)]);
    return cluster;
}

void readAll(benchmark::State& state, AudioAccessStream* access) {
    std::vector<uint8> block(size_t(kBlock) * 4);
    int64 frames = 0;
    for (auto _ : state) {
        if (access->tell() + kBlock > kFrames) access->seek(0);
        benchmark::DoNotOptimize(access->read(kBlock, block.data()));
        frames += kBlock;
    }
    state.SetItemsProcessed(frames);
    access->close();
    AudioAccessStream::release(access);
}

void BM_ClusterOf1000Segments(benchmark::State& state) {
    std::vector<MemoryAudioStream*> streams;
    AudioCluster* cluster = splicedCluster(streams);
    readAll(state, cluster->openAccessStream(AudioOpenMode::kRead));
    cluster->release();
    for (MemoryAudioStream* stream : streams) stream->release();
}

void BM_ClusterOfOneStream(benchmark::State& state) {
    MemoryAudioStream* stream = stereoStream(kFrames);
    auto* cluster = new AudioCluster(stream);
    readAll(state, cluster->openAccessStream(AudioOpenMode::kRead));
    cluster->release();
    stream->release();
}

void BM_OneStreamDirectly(benchmark::State& state) {
    MemoryAudioStream* stream = stereoStream(kFrames);
    readAll(state, stream->openAccessStream(AudioOpenMode::kRead));
    stream->release();
}

BENCHMARK(BM_ClusterOf1000Segments);
BENCHMARK(BM_ClusterOfOneStream);
BENCHMARK(BM_OneStreamDirectly);

}  // namespace
