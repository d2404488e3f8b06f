// The buffer primitives per implementation, beside the plain loop a compiler
// makes of the same arithmetic: the portable object, the SSE and the SSE3
// variants of the library, and that loop, over blocks of 64 to 8192 samples.
// Items are samples.
#include "brastel/brastelprescott.h"
#include "curves/optimised/brastelgeneric.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSizes[] = {64, 256, 1024, 8192};
constexpr int kBuffers = 8;

struct Buffers {
    explicit Buffers(int32_t count) {
        for (int k = 0; k < kBuffers; ++k) {
            storage.emplace_back(size_t(count) + 8);
            for (size_t i = 0; i < storage.back().size(); ++i) storage.back()[i] = std::sin(float(i + k));
            pointers.push_back(storage.back().data());
        }
    }
    float* operator[](int k) { return pointers[size_t(k)]; }
    std::vector<std::vector<float>> storage;
    std::vector<float*> pointers;
};

using ModuleRun = std::function<void(Brastel&, Buffers&, int32_t)>;
using LoopRun = std::function<void(Buffers&, int32_t)>;

struct Operation {
    const char* name;
    ModuleRun module;
    LoopRun loop;
};

const float kGain = 0.7f;

std::vector<Operation> operations() {
    return {
        {"copyWithGain", [](Brastel& m, Buffers& b, int32_t n) { m.copyWithGain(n, b[0], b[1], kGain); },
         [](Buffers& b, int32_t n) {
             for (int32_t i = 0; i < n; ++i) b[1][i] = b[0][i] * kGain;
         }},
        {"addWithGain", [](Brastel& m, Buffers& b, int32_t n) { m.addWithGain(n, b[0], b[1], kGain); },
         [](Buffers& b, int32_t n) {
             for (int32_t i = 0; i < n; ++i) b[1][i] += b[0][i] * kGain;
         }},
        {"sumCopy2",
         [](Brastel& m, Buffers& b, int32_t n) { m.sumCopy(n, b.pointers.data() + 1, b[0], 2, kGain); },
         [](Buffers& b, int32_t n) {
             for (int32_t i = 0; i < n; ++i) b[0][i] = (b[1][i] + b[2][i]) * kGain;
         }},
        {"sumCopy8",
         [](Brastel& m, Buffers& b, int32_t n) { m.sumCopy(n, b.pointers.data(), b[0], 8, kGain); },
         [](Buffers& b, int32_t n) {
             for (int32_t i = 0; i < n; ++i) {
                 float sum = b[0][i];
                 for (int k = 1; k < 8; ++k) sum += b[k][i];
                 b[0][i] = sum * kGain;
             }
         }},
        {"fanOutAdd4",
         [](Brastel& m, Buffers& b, int32_t n) { m.fanOutAdd(n, b[0], b.pointers.data() + 1, 4, kGain); },
         [](Buffers& b, int32_t n) {
             for (int k = 1; k <= 4; ++k)
                 for (int32_t i = 0; i < n; ++i) b[k][i] += b[0][i] * kGain;
         }},
        {"copyWithGainAndPeak",
         [](Brastel& m, Buffers& b, int32_t n) {
             float peak = 0.0f;
             m.copyWithGainAndPeak(n, b[0], b[1], &peak, kGain);
             benchmark::DoNotOptimize(peak);
         },
         [](Buffers& b, int32_t n) {
             float peak = 0.0f;
             for (int32_t i = 0; i < n; ++i) {
                 b[1][i] = b[0][i] * kGain;
                 peak = std::fmax(peak, std::fabs(b[1][i]));
             }
             benchmark::DoNotOptimize(peak);
         }},
        {"exceedsLevel",
         [](Brastel& m, Buffers& b, int32_t n) { benchmark::DoNotOptimize(m.exceedsLevel(n, b[0], 2.0f)); },
         [](Buffers& b, int32_t n) {
             bool above = false;
             for (int32_t i = 0; i < n; ++i) above |= std::fabs(b[0][i]) > 2.0f;
             benchmark::DoNotOptimize(above);
         }},
        {"copyUnalignedSource", [](Brastel& m, Buffers& b, int32_t n) { m.copy(n, b[0] + 1, b[1]); },
         [](Buffers& b, int32_t n) {
             for (int32_t i = 0; i < n; ++i) b[1][i] = b[0][i + 1];
         }},
    };
}

struct Peer {
    const char* name;
    Brastel* (*make)();  // null: the plain loop
};

const Peer kPeers[] = {
    {"BrastelGeneric", [] { return static_cast<Brastel*>(new BrastelGeneric); }},
    {"BrastelPIII", [] { return static_cast<Brastel*>(new BrastelPIII(new BrastelGeneric)); }},
    {"BrastelPrescott", [] { return static_cast<Brastel*>(new BrastelPrescott(new BrastelGeneric)); }},
    {"PlainLoop", nullptr},
};

void run(benchmark::State& state, const Operation& operation, const Peer& peer, int32_t count) {
    Buffers buffers(count);
    std::unique_ptr<Brastel, void (*)(Brastel*)> module(peer.make ? peer.make() : nullptr,
                                                        [](Brastel* m) { if (m) m->release(); });
    for (auto _ : state) {
        if (module)
            operation.module(*module, buffers, count);
        else
            operation.loop(buffers, count);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

const bool registered = [] {
    for (const Operation& operation : operations())
        for (const Peer& peer : kPeers)
            for (int32_t count : kSizes)
                benchmark::RegisterBenchmark(
                    (std::string("brastel/") + operation.name + "/" + peer.name + "/" + std::to_string(count)).c_str(),
                    [operation, &peer, count](benchmark::State& state) { run(state, operation, peer, count); });
    return true;
}();

}  // namespace
