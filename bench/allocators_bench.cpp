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

// Pieces of 16 to 400 bytes, as the automation curves ask for them: n taken,
// every other one given back, the holes refilled with pieces of other sizes
// (reuse, splits and merges), then all given back. The allocator lives on
// across iterations like the program's static one; the heap does the same
// work beside it.
uint32 mixedSize(size_t i) { return uint32(16 + i * 97 % 385); }

template <class Take, class Give>
void mixedPieces(benchmark::State& state, Take take, Give give) {
    std::vector<void*> pieces(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < pieces.size(); ++i) pieces[i] = take(mixedSize(i));
        for (size_t i = 0; i < pieces.size(); i += 2) give(pieces[i]);
        for (size_t i = 0; i < pieces.size(); i += 2) pieces[i] = take(mixedSize(i + 3));
        for (void* piece : pieces) give(piece);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3 / 2);
}

void blockAllocatorMixed(benchmark::State& state) {
    FBlockAllocator allocator(163840);
    mixedPieces(state, [&](uint32 size) { return allocator.allocate(size); },
                [&](void* piece) { allocator.free(piece); });
}

void mallocMixed(benchmark::State& state) {
    mixedPieces(state, [](uint32 size) { return std::malloc(size); }, [](void* piece) { std::free(piece); });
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
BENCHMARK(blockAllocatorMixed)->RangeMultiplier(10)->Range(100, 100000);
BENCHMARK(mallocMixed)->RangeMultiplier(10)->Range(100, 100000);

}  // namespace
