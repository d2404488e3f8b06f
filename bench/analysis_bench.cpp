// Signal analysis and filter design: the three transforms against FFTW's
// single-precision real transform (planned with FFTW_MEASURE outside the
// timed loop), a forward and an inverse per iteration; the FIR against a
// plain dot product; windowing a block; a band design per type; and a
// 512-point response for the EQ display.
#include "curves/mdigitalfilter.h"
#include "curves/mwindowfilter.h"
#include "curves/pffcalgorithm.h"
#include "curves/pfftriscalgorithm.h"
#include "curves/pfhtalgorithm.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#if LUMORA_HAVE_FFTW3F
#include <fftw3.h>
#endif

namespace {

std::vector<float> testSignal(int64 n) {
    std::vector<float> block(static_cast<size_t>(n));
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = float(std::sin(0.01 * double(i)) + 0.3 * std::sin(0.7 * double(i)));
    }
    return block;
}

template <class Algorithm>
void transformPair(benchmark::State& state) {
    Algorithm algorithm;
    const int32 n = int32(state.range(0));
    std::vector<float> block = testSignal(n);
    for (auto _ : state) {
        algorithm.transform(true, block.data(), block.data(), n);
        algorithm.transform(false, block.data(), block.data(), n);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

#if LUMORA_HAVE_FFTW3F
void fftwPair(benchmark::State& state) {
    const int32 n = int32(state.range(0));
    float* samples = fftwf_alloc_real(size_t(n));
    fftwf_complex* bins = fftwf_alloc_complex(size_t(n / 2 + 1));
    fftwf_plan forward = fftwf_plan_dft_r2c_1d(n, samples, bins, FFTW_MEASURE);
    fftwf_plan inverse = fftwf_plan_dft_c2r_1d(n, bins, samples, FFTW_MEASURE);
    const std::vector<float> signal = testSignal(n);
    std::copy(signal.begin(), signal.end(), samples);
    const float scale = 1.0f / float(n);
    for (auto _ : state) {
        fftwf_execute(forward);
        fftwf_execute(inverse);
        for (int32 i = 0; i < n; ++i) samples[i] *= scale;
        benchmark::DoNotOptimize(samples);
    }
    state.SetItemsProcessed(state.iterations() * n);
    fftwf_destroy_plan(inverse);
    fftwf_destroy_plan(forward);
    fftwf_free(bins);
    fftwf_free(samples);
}
BENCHMARK(fftwPair)->Arg(256)->Arg(1024)->Arg(4096)->Arg(65536);
#endif

BENCHMARK(transformPair<PFfcAlgorithm>)->Arg(256)->Arg(1024)->Arg(4096)->Arg(65536);
BENCHMARK(transformPair<PFftRiscAlgorithm>)->Arg(256)->Arg(1024)->Arg(4096)->Arg(65536);
BENCHMARK(transformPair<PFhtAlgorithm>)->Arg(256)->Arg(1024)->Arg(4096)->Arg(65536);

constexpr int32 kBlock = 4096;
constexpr int32 kTaps = 63;

void firFilter(benchmark::State& state) {
    MDigitalFilter fir(MDigitalFilter::kFirLowPass, 0, 4000, 44100, kTaps);
    const std::vector<float> signal = testSignal(kBlock);
    std::vector<float> block = signal;
    for (auto _ : state) {
        block = signal;
        fir.processFir(block.data(), kBlock);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(firFilter);

// The same centred filter as a plain single-precision dot product into another block.
void firDotProduct(benchmark::State& state) {
    MDigitalFilter fir(MDigitalFilter::kFirLowPass, 0, 4000, 44100, kTaps);
    std::vector<float> taps(fir.getNumerator(), fir.getNumerator() + kTaps);
    const std::vector<float> signal = testSignal(kBlock);
    std::vector<float> out(kBlock);
    for (auto _ : state) {
        for (int32 i = kTaps / 2; i < kBlock - kTaps / 2; ++i) {
            float y = 0;
            for (int32 k = 0; k < kTaps; ++k) y += signal[size_t(i - kTaps / 2 + k)] * taps[size_t(k)];
            out[size_t(i)] = y;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(firDotProduct);

void windowApply(benchmark::State& state) {
    MWindowFilter window(MWindowFilter::kBlackmanHarris, kBlock);
    std::vector<float> block = testSignal(kBlock), out(kBlock);
    for (auto _ : state) {
        window.apply(block.data(), out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(windowApply);

// One design per iteration: the frequency alternates so that every call designs.
void bandDesign(benchmark::State& state) {
    MDigitalFilter band(2, 2);
    band.setSampleRate(48000);
    const int32 type = int32(state.range(0));
    bool other = false;
    for (auto _ : state) {
        band.setParameters(type, other ? 1000.0f : 1100.0f, 6.0f, 0.5f);
        other = !other;
        benchmark::DoNotOptimize(band.getNumerator()[0]);
    }
}
BENCHMARK(bandDesign)->DenseRange(0, 14);

void bandResponse(benchmark::State& state) {
    MDigitalFilter band(2, 2);
    band.setSampleRate(48000);
    band.setParameters(MDigitalFilter::kParametricBell, 1000, 6, 0.5f);
    std::vector<MComplex> out(512);
    double low = 0, high = 0;
    for (auto _ : state) {
        band.getResponse(out.data(), 20, 20000, 512, low, high);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(bandResponse);

}  // namespace
