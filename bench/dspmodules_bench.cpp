// The biquad section and the channel splitter beside straightforward code:
// the biquad against a single-precision direct-form loop without the offset
// signal and a double-precision one; the splitter against one loop per
// destination. Items are samples.
#include "curves/optimised/quenlowgeneric.h"
#include "curves/optimised/zozchannelsplittergeneric.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kB0 = 1.05f, kB1 = -1.9f, kB2 = 0.87f, kA1 = -1.9f, kA2 = 0.92f;

std::vector<float> signal(int64_t count) {
    std::vector<float> samples(size_t(count) + 1);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(0.1f * float(i));
    return samples;
}

void biquadQuenlowGeneric(benchmark::State& state) {
    const int32_t count = int32_t(state.range(0));
    const std::vector<float> src = signal(count);
    std::vector<float> dst(src.size());
    QuenlowGeneric filter;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (auto _ : state) {
        filter.processBiquad(count, src.data(), dst.data(), kB0, kB1, kB2, kA1, kA2, &x1, &x2, &y1, &y2);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

template <class Real>
void biquadPlainLoop(benchmark::State& state) {
    const int32_t count = int32_t(state.range(0));
    const std::vector<float> src = signal(count);
    std::vector<float> dst(src.size());
    Real x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < count; ++i) {
            const Real x = src[size_t(i)];
            const Real y = Real(kB0) * x + Real(kB1) * x1 + Real(kB2) * x2 - Real(kA1) * y1 - Real(kA2) * y2;
            dst[size_t(i)] = float(y);
            x2 = x1, x1 = x, y2 = y1, y1 = y;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(biquadQuenlowGeneric)->Arg(64)->Arg(256)->Arg(1024)->Arg(8192);
BENCHMARK(biquadPlainLoop<float>)->Arg(64)->Arg(256)->Arg(1024)->Arg(8192);
BENCHMARK(biquadPlainLoop<double>)->Arg(64)->Arg(256)->Arg(1024)->Arg(8192);

struct Sends {
    Sends(int32_t count, int32_t n)
        : buffers(size_t(n), std::vector<float>(size_t(count))), gains(size_t(n), 0.5f), steps(size_t(n), 0.001f) {
        for (auto& b : buffers) pointers.push_back(b.data());
    }
    std::vector<std::vector<float>> buffers;
    std::vector<float*> pointers;
    std::vector<float> gains, steps;
};

constexpr int32_t kRamp = 32;

void splitAndCopyGeneric(benchmark::State& state) {
    const int32_t count = int32_t(state.range(0)), n = int32_t(state.range(1));
    const std::vector<float> src = signal(count);
    std::vector<float> dst(src.size());
    Sends sends(count, n);
    ZozChannelSplitterGeneric splitter;
    for (auto _ : state) {
        splitter.splitAndCopy(count, kRamp, src.data(), dst.data(), sends.pointers.data(), sends.gains.data(),
                              sends.steps.data(), n, 1.0f, 0.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void splitAndCopyPerDestinationLoop(benchmark::State& state) {
    const int32_t count = int32_t(state.range(0)), n = int32_t(state.range(1));
    const std::vector<float> src = signal(count);
    std::vector<float> dst(src.size());
    Sends sends(count, n);
    for (auto _ : state) {
        for (int32_t i = 0; i < count; ++i) dst[size_t(i)] = src[size_t(i)];
        for (int32_t k = 0; k < n; ++k) {
            float g = sends.gains[size_t(k)];
            for (int32_t i = 0; i < count; ++i) {
                if (i < kRamp) g += sends.steps[size_t(k)];
                sends.pointers[size_t(k)][i] = g * src[size_t(i)];
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(splitAndCopyGeneric)->ArgsProduct({{64, 256, 1024, 8192}, {1, 2, 8, 9}});
BENCHMARK(splitAndCopyPerDestinationLoop)->ArgsProduct({{64, 256, 1024, 8192}, {1, 2, 8, 9}});

}  // namespace
