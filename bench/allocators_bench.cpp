// The memory pools on their hot paths: a block taken and given back at once
// (the event pools' usual rhythm), bursts that empty and refill the free
// lists, variable-size pieces in the block allocator, and the heap beside
// them for comparison. The Threads variants measure the pools' locks under
// contention.
#include "services/fblockallocator.h"
#include "services/fchunkpool.h"
#include "services/ffixedblockcache.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr uint32 kEventSize = 112;

template <class Pool>
void takeAndGiveBack(benchmark::State& state, Pool& pool) {
    for (auto _ : state) {
        void* block = pool.allocate();
        benchmark::DoNotOptimize(block);
        pool.free(block);
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Pool>
void burst(benchmark::State& state, Pool& pool) {
    std::vector<void*> blocks(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (void*& block : blocks) block = pool.allocate();
        for (void* block : blocks) pool.free(block);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

FFixedBlockCache& fixedCache() {
    static FFixedBlockCache cache(2000, kEventSize);
    return cache;
}

FChunkPool& chunkPool() {
    static FChunkPool pool(500, kEventSize);
    return pool;
}

// The heap with the pools' interface, for comparison.
struct Heap {
    void* allocate() { return std::malloc(kEventSize); }
    void free(void* block) { std::free(block); }
};

void fixedBlockCacheSingle(benchmark::State& state) { takeAndGiveBack(state, fixedCache()); }
void chunkPoolSingle(benchmark::State& state) { takeAndGiveBack(state, chunkPool()); }
void heapSingle(benchmark::State& state) {
    Heap heap;
    takeAndGiveBack(state, heap);
}

void fixedBlockCacheBurst(benchmark::State& state) { burst(state, fixedCache()); }
void chunkPoolBurst(benchmark::State& state) { burst(state, chunkPool()); }
void heapBurst(benchmark::State& state) {
    Heap heap;
    burst(state, heap);
}

// Pieces of mixed sizes freed in a staggered order, so that the first-fit scan
// meets used, free, split and merged pieces.
void blockAllocatorMixed(benchmark::State& state) {
    FBlockAllocator allocator(163840);
    std::vector<void*> pieces(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < pieces.size(); ++i) pieces[i] = allocator.allocate(uint32(16 + i % 7 * 24));
        for (size_t i = 0; i < pieces.size(); i += 2) allocator.free(pieces[i]);
        for (size_t i = 1; i < pieces.size(); i += 2) allocator.free(pieces[i]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(fixedBlockCacheSingle);
BENCHMARK(fixedBlockCacheSingle)->Threads(4);
BENCHMARK(chunkPoolSingle);
BENCHMARK(chunkPoolSingle)->Threads(4);
BENCHMARK(heapSingle);
BENCHMARK(heapSingle)->Threads(4);
BENCHMARK(fixedBlockCacheBurst)->Arg(100)->Arg(2000)->Arg(5000);
BENCHMARK(chunkPoolBurst)->Arg(100)->Arg(2000)->Arg(5000);
BENCHMARK(heapBurst)->Arg(100)->Arg(2000)->Arg(5000);
BENCHMARK(blockAllocatorMixed)->Arg(100)->Arg(1000);

}  // namespace
