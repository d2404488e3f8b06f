// Building a long attribute list, as reading a project with tens of thousands
// of events does: every key set once, then set again (found and changed),
// beside a vector of pairs with a hash index of its keys.
#include "base/fattributes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> keysOf(int64 count) {
    std::vector<std::string> keys;
    for (int64 i = 0; i < count; ++i) keys.push_back("Event " + std::to_string(i * 7919 % 1000003));
    return keys;
}

void listSizes(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(200, 200000);
}

void attributesSet(benchmark::State& state) {
    const std::vector<std::string> keys = keysOf(state.range(0));
    for (auto _ : state) {
        FAttributes attributes;
        for (size_t i = 0; i < keys.size(); ++i) attributes.setInt(keys[i].c_str(), int64(i));
        for (size_t i = 0; i < keys.size(); ++i) attributes.setInt(keys[i].c_str(), int64(i) + 1);
        benchmark::DoNotOptimize(&attributes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(attributesSet)->Apply(listSizes);

// The same work on a vector that keeps the order of first setting and an
// index from key to position.
void indexedVectorSet(benchmark::State& state) {
    const std::vector<std::string> keys = keysOf(state.range(0));
    auto set = [](auto& entries, auto& index, const std::string& key, int64 value) {
        auto [place, added] = index.try_emplace(key, entries.size());
        if (added)
            entries.emplace_back(key, value);
        else
            entries[place->second].second = value;
    };
    for (auto _ : state) {
        std::vector<std::pair<std::string, int64>> entries;
        std::unordered_map<std::string, size_t> index;
        for (size_t i = 0; i < keys.size(); ++i) set(entries, index, keys[i], int64(i));
        for (size_t i = 0; i < keys.size(); ++i) set(entries, index, keys[i], int64(i) + 1);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(indexedVectorSet)->Apply(listSizes);

}  // namespace
