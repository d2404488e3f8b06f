// Curve evaluation on the playback path: 48 000 increasing x per run through
// the whole curve, searching from the curve's kept hint, from the first point
// every time (a cold search), and by a binary search of the point positions
// (std::upper_bound) before the same evaluation. Then the natural spline fit
// of 100 000 points.
#include "curves/mconstrainedspline.h"
#include "curves/mlinearinterpolator.h"
#include "curves/mspline.h"
#include "curves/mstepinterpolator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int32 kSamples = 48000;

enum Search { kKeptHint, kColdSearch, kUpperBound };

template <class Curve>
void fill(Curve& curve, int64 count) {
    curve.setRange(0, double(count - 1), -1, 1);
    for (int64 i = 0; i < count; ++i) curve.addPoint(MPoint(double(i), std::sin(double(i) * 0.37)));
    curve.recalculate();
}

template <class Curve>
void curveValue(benchmark::State& state) {
    Curve curve;
    fill(curve, state.range(0));
    const auto search = Search(state.range(1));
    std::vector<double> positions;
    for (int32 i = 0; i < curve.getPointCount(); ++i) positions.push_back(curve.getPointAt(i)->x);
    const double step = double(state.range(0) - 1) / kSamples;

    for (auto _ : state) {
        double sum = 0;
        for (int32 sample = 0; sample < kSamples; ++sample) {
            const double x = sample * step;
            if (search == kKeptHint) {
                sum += curve.getValue(x);
            } else if (search == kColdSearch) {
                int32 hint = 0;
                sum += curve.getValue(x, hint);
            } else {
                const auto after = std::upper_bound(positions.begin(), positions.end(), x);
                int32 hint = std::max<int32>(int32(after - positions.begin()) - 1, 0);
                sum += curve.getValue(x, hint);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
    state.SetLabel(search == kKeptHint ? "kept hint" : search == kColdSearch ? "cold search" : "upper_bound");
}

void searchCases(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"points", "search"})->ArgsProduct({{16, 4096}, {kKeptHint, kColdSearch, kUpperBound}});
}

BENCHMARK_TEMPLATE(curveValue, MLinearInterpolator)->Apply(searchCases);
BENCHMARK_TEMPLATE(curveValue, MStepInterpolator)->Apply(searchCases);
BENCHMARK_TEMPLATE(curveValue, MSpline)->Apply(searchCases);
BENCHMARK_TEMPLATE(curveValue, MConstrainedSpline)->Apply(searchCases);

void naturalSplineFit(benchmark::State& state) {
    MSpline spline;
    fill(spline, state.range(0));
    for (auto _ : state) {
        spline.recalculate();
        benchmark::DoNotOptimize(spline.getSegmentCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(naturalSplineFit)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
