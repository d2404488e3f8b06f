// Audio buffer pools on their hot path: storage acquired and released at
// once from one and from four threads sharing one pool (the accessors'
// rhythm), beside a plain malloc and free of the same size. Argument: bytes.
#include "audiofiles/audiobufferpool.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

AudioBufferPool& sharedPool() {
    static AudioBufferPool pool(15);
    return pool;
}

void BM_AudioBufferPool_AcquireRelease(benchmark::State& state) {
    const uint32 size = uint32(state.range(0));
    AudioBufferPool& pool = sharedPool();
    for (auto _ : state) {
        AudioBuffer buffer;
        pool.acquire(buffer, size);
        buffer.getData()[0] = 1;
        benchmark::DoNotOptimize(buffer.getData());
        pool.release(buffer);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_AudioBufferPool_MallocFree(benchmark::State& state) {
    const size_t size = size_t(state.range(0));
    for (auto _ : state) {
        auto* block = static_cast<uint8*>(std::malloc(size));
        block[0] = 1;
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_AudioBufferPool_AcquireRelease)->Arg(4096)->Arg(262144)->Threads(1)->Threads(4);
BENCHMARK(BM_AudioBufferPool_MallocFree)->Arg(4096)->Arg(262144)->Threads(1)->Threads(4);

}  // namespace
