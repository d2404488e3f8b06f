// Orvanta::String on its hot paths: assigning, appending, comparing in the
// exact and the case-blind mode, searching, and formatting through the
// 4096-byte buffer. Appending and searching run beside std::string (and
// strcasestr for the case-blind search) on texts growing tenfold.
#include "base/orvantastring.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <strings.h>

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

void applyLongLengths(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(256, 256000);
}

// Builds a text of the given length from pieces of 8 bytes. The piece is
// text known only at run time, as names and values are, so that neither side
// counts its length at compile time.
template <class Text>
void appendPieces(benchmark::State& state) {
    const std::string source = "abcdefgh";
    const char* piece = source.c_str();
    benchmark::DoNotOptimize(piece);
    for (auto _ : state) {
        Text string;
        for (int64 length = 0; length < state.range(0); length += 8) string.append(piece);
        benchmark::DoNotOptimize(string);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void stringAppend(benchmark::State& state) { appendPieces<Orvanta::String>(state); }
void stdStringAppend(benchmark::State& state) { appendPieces<std::string>(state); }
BENCHMARK(stringAppend)->Apply(applyLongLengths);
BENCHMARK(stdStringAppend)->Apply(applyLongLengths);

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

// A needle whose first seven bytes recur every 26 bytes and that matches
// only at the very end, in the other case for the case-blind search.
constexpr const char* kNeedleOtherCase = "ABCDEFGz";

std::string haystackOfLength(int64 length) { return textOfLength(length) + "abcdefgz"; }

void searchSizes(benchmark::internal::Benchmark* bench) {
    bench->ArgsProduct({{1000, 10000, 100000, 1000000}, {1, 2}})->ArgNames({"length", "mode"});
}

void stringIndexOf(benchmark::State& state) {
    const Orvanta::String haystack(haystackOfLength(state.range(0)).c_str());
    const int32 mode = static_cast<int32>(state.range(1));
    const char* needle = mode == 2 ? kNeedleOtherCase : "abcdefgz";
    for (auto _ : state) benchmark::DoNotOptimize(haystack.indexOf(needle, -1, mode));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(stringIndexOf)->Apply(searchSizes);

// std::string::find for the exact search, strcasestr for the case-blind one.
void stdStringFind(benchmark::State& state) {
    const std::string haystack = haystackOfLength(state.range(0));
    const bool ignoreCase = state.range(1) == 2;
    for (auto _ : state) {
        if (ignoreCase)
            benchmark::DoNotOptimize(strcasestr(haystack.c_str(), kNeedleOtherCase));
        else
            benchmark::DoNotOptimize(haystack.find("abcdefgz"));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(stdStringFind)->Apply(searchSizes);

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
