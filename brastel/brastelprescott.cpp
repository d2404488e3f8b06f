// BrastelPrescott: an unaligned source is read with lddqu in steps of 32
// samples and stored aligned; every other copy is a plain block copy.
#include "brastelprescott.h"

#include "curves/optimised/bufferrules.h"
#include "curves/optimised/ringdelay.h"

#include <cassert>
#include <cstring>
#include <pmmintrin.h>

namespace {

constexpr int32_t kStep = 32;

bool aligned(const void* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; }

__attribute__((target("sse3"))) void copyUnalignedSource(const float* src, float* dst, int32_t count) {
    const int32_t steps = count & ~(kStep - 1);
    for (int32_t i = 0; i < steps; i += kStep) {
        __m128i v[8];
        for (int j = 0; j < 8; ++j) v[j] = _mm_lddqu_si128(reinterpret_cast<const __m128i*>(src + i + 4 * j));
        for (int j = 0; j < 8; ++j) _mm_store_si128(reinterpret_cast<__m128i*>(dst + i + 4 * j), v[j]);
    }
    if (count > steps) std::memcpy(dst + steps, src + steps, size_t(count - steps) * sizeof(float));
}

void prescottCopy(const float* src, float* dst, int32_t count) {
    if (count <= 0 || src == dst) return;
    if (aligned(src) || !aligned(dst))
        std::memcpy(dst, src, size_t(count) * sizeof(float));
    else
        copyUnalignedSource(src, dst, count);
}

}  // namespace

bool BrastelPrescott::delayLine(int32_t count, const float* src, float* dst, float* ring, int32_t ringSize,
                                int32_t writePos, int32_t readPos) {
    ringdelay::run(count, src, dst, ring, ringSize, writePos, readPos, prescottCopy);
    return true;
}

bool BrastelPrescott::copy(int32_t count, const float* src, float* dst) {
    assert(bufferrules::sameOrApart(src, dst, count));
    prescottCopy(src, dst, count);
    return true;
}
