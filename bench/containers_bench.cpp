// The typed container templates on their hot paths: appending to and indexing
// an array, sorted insertion and binary search, hash-table adds and lookups
// with the archive's 1000 buckets, and the order-3 B-tree of the class
// registry (insert, find, walk).
#include "base/cmtarray.h"
#include "base/cmtbtree.h"
#include "base/cmthashtable.h"
#include "base/cmtorderedarray.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Distinct values in a shuffled order, the same for every run.
std::vector<int32> shuffled(int64 count) {
    std::vector<int32> values(static_cast<size_t>(count));
    for (int32 i = 0; i < static_cast<int32>(count); ++i) values[i] = i * 7;
    std::shuffle(values.begin(), values.end(), std::mt19937(42));
    return values;
}

uint32 hashValue(const int32& value, int32 buckets) {
    return static_cast<uint32>(value) % static_cast<uint32>(buckets);
}

void applySizes(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(100, 100000);
}

void arrayAdd(benchmark::State& state) {
    for (auto _ : state) {
        CmTArray<int32> array(0, 4096);
        for (int32 i = 0; i < state.range(0); ++i) array.add(i);
        benchmark::DoNotOptimize(array.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(arrayAdd)->Apply(applySizes);

void arrayAt(benchmark::State& state) {
    CmTArray<int32> array(static_cast<int32>(state.range(0)), 0);
    for (int32 i = 0; i < state.range(0); ++i) array.add(i);
    for (auto _ : state) {
        int64 sum = 0;
        for (int32 i = 0; i < array.count(); ++i) sum += array.at(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(arrayAt)->Apply(applySizes);

void orderedArrayInsert(benchmark::State& state) {
    const std::vector<int32> values = shuffled(state.range(0));
    for (auto _ : state) {
        CmTOrderedArray<int32> array(0, 4096);
        for (int32 value : values) array.add(value);
        benchmark::DoNotOptimize(array.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(orderedArrayInsert)->Apply(applySizes);

void orderedArrayFind(benchmark::State& state) {
    const std::vector<int32> values = shuffled(state.range(0));
    CmTOrderedArray<int32> array(static_cast<int32>(values.size()), 0);
    for (int32 value : values) array.add(value);
    for (auto _ : state) {
        for (int32 value : values) benchmark::DoNotOptimize(&array.find(value));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(orderedArrayFind)->Apply(applySizes);

void hashTableAdd(benchmark::State& state) {
    const std::vector<int32> values = shuffled(state.range(0));
    for (auto _ : state) {
        CmTHashTable<int32> table(1000, hashValue);
        for (int32 value : values) table.add(value);
        benchmark::DoNotOptimize(table.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(hashTableAdd)->Apply(applySizes);

void hashTableFind(benchmark::State& state) {
    const std::vector<int32> values = shuffled(state.range(0));
    CmTHashTable<int32> table(1000, hashValue);
    for (int32 value : values) table.add(value);
    for (auto _ : state) {
        for (int32 value : values) benchmark::DoNotOptimize(&table.find(value));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(hashTableFind)->Apply(applySizes);

void btreeInsert(benchmark::State& state) {
    const std::vector<int32> values = shuffled(state.range(0));
    for (auto _ : state) {
        CmTBTree<int32> tree(3);
        for (int32 value : values) tree.add(value);
        benchmark::DoNotOptimize(tree.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(btreeInsert)->Apply(applySizes);

void btreeFind(benchmark::State& state) {
    const std::vector<int32> values = shuffled(state.range(0));
    CmTBTree<int32> tree(3);
    for (int32 value : values) tree.add(value);
    for (auto _ : state) {
        for (int32 value : values) benchmark::DoNotOptimize(&tree.find(value));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(btreeFind)->Apply(applySizes);

void btreeIterate(benchmark::State& state) {
    const std::vector<int32> values = shuffled(state.range(0));
    CmTBTree<int32> tree(3);
    for (int32 value : values) tree.add(value);
    for (auto _ : state) {
        int64 sum = 0;
        auto it = tree.newIterator();
        while (!it->isDone()) sum += it->next();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(btreeIterate)->Apply(applySizes);

}  // namespace
