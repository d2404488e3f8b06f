// Converting between UTF-16 (the platform string's form) and UTF-8 (the
// program's text), beside ICU's converters, on texts of mostly ASCII with
// two- and three-byte characters mixed in, as track and file names are.
#include "platform/text/textcodec.h"

#include <benchmark/benchmark.h>
#include <unicode/ustring.h>

#include <cstdint>
#include <string>

namespace {

std::u16string utf16OfLength(int64_t units) {
    const std::u16string pattern = u"Track 12 \u00c4nderung \u2013 Stimme \u97f3 ";
    std::u16string text;
    while (int64_t(text.size()) < units) text += pattern;
    text.resize(size_t(units));
    return text;
}

std::string utf8OfLength(int64_t units) {
    std::string bytes;
    plat::text::encode(plat::text::Charset::Utf8, utf16OfLength(units), bytes);
    return bytes;
}

void textSizes(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(1000, 1000000);
}

void utf16ToUtf8(benchmark::State& state) {
    const std::u16string text = utf16OfLength(state.range(0));
    for (auto _ : state) {
        std::string bytes;
        benchmark::DoNotOptimize(plat::text::encode(plat::text::Charset::Utf8, text, bytes));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(utf16ToUtf8)->Apply(textSizes);

void icuUtf16ToUtf8(benchmark::State& state) {
    const std::u16string text = utf16OfLength(state.range(0));
    for (auto _ : state) {
        std::string bytes(text.size() * 3, '\0');
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strToUTF8(bytes.data(), int32_t(bytes.size()), &length, text.data(), int32_t(text.size()), &status);
        bytes.resize(size_t(length));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(icuUtf16ToUtf8)->Apply(textSizes);

void utf8ToUtf16(benchmark::State& state) {
    const std::string bytes = utf8OfLength(state.range(0));
    for (auto _ : state) {
        std::u16string text;
        benchmark::DoNotOptimize(plat::text::decode(plat::text::Charset::Utf8, bytes, text));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(utf8ToUtf16)->Apply(textSizes);

void icuUtf8ToUtf16(benchmark::State& state) {
    const std::string bytes = utf8OfLength(state.range(0));
    for (auto _ : state) {
        std::u16string text(bytes.size(), u'\0');
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8(text.data(), int32_t(text.size()), &length, bytes.data(), int32_t(bytes.size()), &status);
        text.resize(size_t(length));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(icuUtf8ToUtf16)->Apply(textSizes);

}  // namespace
