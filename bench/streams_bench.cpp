// The memory stream as the scratch stream of the system: typed values written
// in the host's and the reversed byte order (growing in 4096-byte steps),
// counted texts read back, and text lines read byte by byte.
#include "storage/fmemorystream.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void memoryStreamWriteInt32(benchmark::State& state) {
    const int64 values = state.range(0);
    for (auto _ : state) {
        FMemoryStream stream;
        stream.byteOrder = state.range(1) ? FMemoryStream::kBigEndian : FMemoryStream::kLittleEndian;
        for (int64 i = 0; i < values; ++i) stream.writeInt32(int32(i));
        benchmark::DoNotOptimize(stream.getData());
    }
    state.SetBytesProcessed(state.iterations() * values * 4);
}
BENCHMARK(memoryStreamWriteInt32)->ArgsProduct({{1024, 65536}, {0, 1}});

void memoryStreamCountedStrings(benchmark::State& state) {
    const std::string text(size_t(state.range(0)), 'x');
    FMemoryStream stream;
    for (int i = 0; i < 256; ++i) stream.writeCountedString(text.c_str());
    for (auto _ : state) {
        stream.rewind();
        for (int i = 0; i < 256; ++i) std::free(stream.readCountedString());
    }
    state.SetBytesProcessed(state.iterations() * 256 * (state.range(0) + 5));
}
BENCHMARK(memoryStreamCountedStrings)->Arg(8)->Arg(256);

void memoryStreamReadLine(benchmark::State& state) {
    std::string lines;
    for (int i = 0; i < 1000; ++i) lines += std::string(size_t(state.range(0)), 'l') + "\r\n";
    FMemoryStream stream;
    stream.writeRaw(lines.data(), int64(lines.size()));
    char buffer[512];
    for (auto _ : state) {
        stream.rewind();
        while (stream.readLine(buffer, sizeof buffer) > 0) benchmark::DoNotOptimize(buffer);
    }
    state.SetBytesProcessed(state.iterations() * int64(lines.size()));
}
BENCHMARK(memoryStreamReadLine)->Arg(16)->Arg(200);

}  // namespace
