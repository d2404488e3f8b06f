// Orvanta::String on its hot paths: assigning, appending (which counts the
// length on each call, as the string keeps none), comparing in the exact and
// the case-blind mode, searching, and formatting through the 4096-byte buffer.
#include "base/orvantastring.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string textOfLength(int64 length) {
    std::string text;
    for (int64 i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

void applyLengths(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(8)->Range(8, 4096);
}

void stringAssign(benchmark::State& state) {
    const std::string source = textOfLength(state.range(0));
    Orvanta::String string;
    for (auto _ : state) {
        string.assign(source.c_str());
        benchmark::DoNotOptimize(string.text());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(stringAssign)->Apply(applyLengths);

// Builds a text of the given length from pieces of 8 bytes.
void stringAppend(benchmark::State& state) {
    for (auto _ : state) {
        Orvanta::String string;
        for (int64 length = 0; length < state.range(0); length += 8) string.append("abcdefgh");
        benchmark::DoNotOptimize(string.text());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(stringAppend)->Apply(applyLengths);

// Two equal texts, so that the whole length is compared.
void stringCompare(benchmark::State& state) {
    const std::string source = textOfLength(state.range(0));
    const Orvanta::String left(source.c_str());
    const Orvanta::String right(source.c_str());
    const int32 mode = static_cast<int32>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(left.compare(right, mode));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(stringCompare)->ArgsProduct({{8, 64, 512, 4096}, {1, 2}})->ArgNames({"length", "mode"});

// A needle that only matches at the very end.
void stringIndexOf(benchmark::State& state) {
    Orvanta::String haystack(textOfLength(state.range(0)).c_str());
    haystack.append("#!#");
    const int32 mode = static_cast<int32>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(haystack.indexOf("#!#", -1, mode));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(stringIndexOf)->ArgsProduct({{8, 64, 512, 4096}, {1, 2}})->ArgNames({"length", "mode"});

void stringPrintf(benchmark::State& state) {
    Orvanta::String string;
    int32 counter = 0;
    for (auto _ : state) {
        ++counter;
        string.printf("%s %d of %d: %.3f", "Track", counter, 128, counter * 0.5);
        benchmark::DoNotOptimize(string.text());
    }
}
BENCHMARK(stringPrintf);

}  // namespace
