// The typed container templates on their hot paths: appending to and indexing
// an array, sorted insertion and binary search, hash-table adds and lookups
// with the archive's 1000 buckets, and the order-3 B-tree of the class
// registry (insert, find, walk). The archive's table of written objects and
// removal from a sorted array also run beside the standard and absl
// containers a C++ programmer would use instead.
#include "base/cmtarray.h"
#include "base/cmtbtree.h"
#include "base/cmthashtable.h"
#include "base/cmtorderedarray.h"

#include <absl/container/flat_hash_map.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <unordered_set>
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

void orderedArrayRemove(benchmark::State& state) {
    const std::vector<int32> values = shuffled(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CmTOrderedArray<int32> array(static_cast<int32>(values.size()), 0);
        for (int32 value : values) array.add(value);
        state.ResumeTiming();
        for (int32 value : values) array.remove(value);
        benchmark::DoNotOptimize(array.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(orderedArrayRemove)->Apply(applySizes);

void stdSetErase(benchmark::State& state) {
    const std::vector<int32> values = shuffled(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::set<int32> set(values.begin(), values.end());
        state.ResumeTiming();
        for (int32 value : values) set.erase(value);
        benchmark::DoNotOptimize(set.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(stdSetErase)->Apply(applySizes);

// The binary archive's table of written objects: object addresses numbered in
// a dictionary of 1000 buckets hashed by the address shifted right by 4, then
// every object looked up once in a shuffled order.
using ObjectIds = CmTHashDictionary<const void*, long>;
using FakeObject = std::array<char, 48>;

uint32 hashAddress(const CmTAssociation<const void*, long>& entry, int32 buckets) {
    return buckets > 0 ? uint32((reinterpret_cast<uintptr_t>(entry.key) >> 4) % uint32(buckets)) : 0;
}

std::vector<const void*> shuffledAddresses(const std::vector<FakeObject>& objects) {
    std::vector<const void*> addresses;
    for (const FakeObject& object : objects) addresses.push_back(&object);
    std::shuffle(addresses.begin(), addresses.end(), std::mt19937(7));
    return addresses;
}

void objectSizes(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(1000, 1000000);
}

void objectIdsFind(benchmark::State& state) {
    const std::vector<FakeObject> objects(static_cast<size_t>(state.range(0)));
    const std::vector<const void*> addresses = shuffledAddresses(objects);
    ObjectIds ids(1000, hashAddress);
    for (size_t i = 0; i < objects.size(); ++i) ids.add({&objects[i], long(i)});
    for (auto _ : state) {
        for (const void* address : addresses) benchmark::DoNotOptimize(ids.find({address, 0}).value);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(objectIdsFind)->Apply(objectSizes);

void stdUnorderedSetFind(benchmark::State& state) {
    const std::vector<FakeObject> objects(static_cast<size_t>(state.range(0)));
    const std::vector<const void*> addresses = shuffledAddresses(objects);
    std::unordered_set<const void*> set;
    for (const FakeObject& object : objects) set.insert(&object);
    for (auto _ : state) {
        for (const void* address : addresses) benchmark::DoNotOptimize(set.find(address));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(stdUnorderedSetFind)->Apply(objectSizes);

void abslFlatHashMapFind(benchmark::State& state) {
    const std::vector<FakeObject> objects(static_cast<size_t>(state.range(0)));
    const std::vector<const void*> addresses = shuffledAddresses(objects);
    absl::flat_hash_map<const void*, long> map;
    for (size_t i = 0; i < objects.size(); ++i) map.emplace(&objects[i], long(i));
    for (auto _ : state) {
        for (const void* address : addresses) benchmark::DoNotOptimize(map.find(address));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(abslFlatHashMapFind)->Apply(objectSizes);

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
