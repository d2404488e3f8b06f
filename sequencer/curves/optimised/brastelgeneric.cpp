// BrastelGeneric: one pass per operation over the samples, in index order.
#include "curves/optimised/brastelgeneric.h"

#include "curves/optimised/bufferrules.h"
#include "curves/optimised/ringdelay.h"

#include <cassert>
#include <cmath>
#include <cstring>

namespace {

void copySamples(int32_t count, const float* src, float* dst) {
    if (count > 0 && src != dst) std::memcpy(dst, src, size_t(count) * sizeof(float));
}

void scale(int32_t count, const float* src, float* dst, float gain) {
    for (int32_t i = 0; i < count; ++i) dst[i] = gain * src[i];
}

void accumulate(int32_t count, const float* src, float* dst, float gain) {
    for (int32_t i = 0; i < count; ++i) dst[i] += gain * src[i];
}

// dst[i] = (srcs[0][i] + ... + srcs[N-1][i]) * gain, added to dst when adding;
// the sources are held in locals so that the loop can stay in registers.
template <int N>
void sumFixed(int32_t count, const float* const* list, float* dst, float gain, bool adding) {
    const float* srcs[N];
    for (int k = 0; k < N; ++k) srcs[k] = list[k];
    for (int32_t i = 0; i < count; ++i) {
        float sum = srcs[0][i];
        for (int k = 1; k < N; ++k) sum += srcs[k][i];
        dst[i] = adding ? dst[i] + sum * gain : sum * gain;
    }
}

// More than eight sources: sums formed source by source over a chunk (each
// sample's additions still left to right); dst is written after the chunk's
// sums, so it may be one of the sources.
void sumMany(int32_t count, const float* const* srcs, int32_t srcCount, float* dst, float gain, bool adding) {
    constexpr int32_t kChunk = 256;
    float sums[kChunk];
    for (int32_t start = 0; start < count; start += kChunk) {
        const int32_t length = count - start < kChunk ? count - start : kChunk;
        std::memcpy(sums, srcs[0] + start, size_t(length) * sizeof(float));
        for (int32_t k = 1; k < srcCount; ++k)
            for (int32_t i = 0; i < length; ++i) sums[i] += srcs[k][start + i];
        if (adding)
            accumulate(length, sums, dst + start, gain);
        else
            scale(length, sums, dst + start, gain);
    }
}

void sumInto(int32_t count, const float* const* srcs, int32_t srcCount, float* dst, float gain, bool adding) {
    switch (srcCount) {
        case 1: return sumFixed<1>(count, srcs, dst, gain, adding);
        case 2: return sumFixed<2>(count, srcs, dst, gain, adding);
        case 3: return sumFixed<3>(count, srcs, dst, gain, adding);
        case 4: return sumFixed<4>(count, srcs, dst, gain, adding);
        case 5: return sumFixed<5>(count, srcs, dst, gain, adding);
        case 6: return sumFixed<6>(count, srcs, dst, gain, adding);
        case 7: return sumFixed<7>(count, srcs, dst, gain, adding);
        case 8: return sumFixed<8>(count, srcs, dst, gain, adding);
        default: return sumMany(count, srcs, srcCount, dst, gain, adding);
    }
}

// Hands the products gain * src[i] to use in chunks, each computed before any
// destination is written, so a destination may be the source itself.
template <class Use>
void forEachProductChunk(int32_t count, const float* src, float gain, Use use) {
    constexpr int32_t kChunk = 64;
    float products[kChunk];
    for (int32_t start = 0; start < count; start += kChunk) {
        const int32_t length = count - start < kChunk ? count - start : kChunk;
        scale(length, src + start, products, gain);
        use(start, length, products);
    }
}

}  // namespace

void BrastelGeneric::release() { delete this; }

bool BrastelGeneric::copyWithGainAndPeak(int32_t count, const float* src, float* dst, float* peak, float gain) {
    assert(bufferrules::sameOrApart(src, dst, count));
    float maximum = *peak;
    for (int32_t i = 0; i < count; ++i) {
        dst[i] = gain * src[i];
        const float magnitude = std::fabs(dst[i]);
        if (magnitude > maximum) maximum = magnitude;
    }
    *peak = maximum;
    return true;
}

bool BrastelGeneric::delayLine(int32_t count, const float* src, float* dst, float* ring, int32_t ringSize,
                               int32_t writePos, int32_t readPos) {
    ringdelay::run(count, src, dst, ring, ringSize, writePos, readPos, ringdelay::plainCopy);
    return true;
}

bool BrastelGeneric::fillAlternating(int32_t count, float* buf, float value) {
    if (count <= 0) return true;
    if (value == 0.0f) {
        std::memset(buf, 0, size_t(count) * sizeof(float));
        return true;
    }
    for (int32_t i = 0; i < count; ++i) buf[i] = (i & 1) ? -value : value;
    return true;
}

bool BrastelGeneric::copyWithGain(int32_t count, const float* src, float* dst, float gain) {
    assert(bufferrules::sameOrApart(src, dst, count));
    if (gain == 1.0f)
        copySamples(count, src, dst);
    else
        scale(count, src, dst, gain);
    return true;
}

bool BrastelGeneric::fanOutCopy(int32_t count, const float* src, float* const* dsts, int32_t dstCount,
                                float gain) {
    if (dstCount == 1) return copyWithGain(count, src, dsts[0], gain);
    if (dstCount <= 0) return true;
    forEachProductChunk(count, src, gain, [&](int32_t start, int32_t length, const float* products) {
        for (int32_t k = 0; k < dstCount; ++k) copySamples(length, products, dsts[k] + start);
    });
    return true;
}

bool BrastelGeneric::sumCopy(int32_t count, const float* const* srcs, float* dst, int32_t srcCount,
                             float gain) {
    if (srcCount <= 0) return fillAlternating(count, dst, 0.0f);
    if (srcCount == 1) return copyWithGain(count, srcs[0], dst, gain);
    sumInto(count, srcs, srcCount, dst, gain, false);
    return true;
}

bool BrastelGeneric::addWithGain(int32_t count, const float* src, float* dst, float gain) {
    assert(bufferrules::sameOrApart(src, dst, count));
    accumulate(count, src, dst, gain);
    return true;
}

bool BrastelGeneric::fanOutAdd(int32_t count, const float* src, float* const* dsts, int32_t dstCount,
                               float gain) {
    if (dstCount == 1) return addWithGain(count, src, dsts[0], gain);
    if (dstCount <= 0) return true;
    forEachProductChunk(count, src, gain, [&](int32_t start, int32_t length, const float* products) {
        for (int32_t k = 0; k < dstCount; ++k) accumulate(length, products, dsts[k] + start, 1.0f);
    });
    return true;
}

bool BrastelGeneric::sumAdd(int32_t count, const float* const* srcs, float* dst, int32_t srcCount, float gain) {
    if (srcCount > 0) sumInto(count, srcs, srcCount, dst, gain, true);
    return true;
}

bool BrastelGeneric::addAlternating(int32_t count, float* buf, float value) {
    if (value == 0.0f) return true;
    for (int32_t i = 0; i < count; ++i) {
        if (i & 1)
            buf[i] -= value;
        else
            buf[i] += value;
    }
    return true;
}

bool BrastelGeneric::exceedsLevel(int32_t count, const float* buf, float threshold) {
    for (int32_t i = 0; i < count; ++i)
        if (std::fabs(buf[i]) > threshold) return true;
    return false;
}

bool BrastelGeneric::copy(int32_t count, const float* src, float* dst) {
    assert(bufferrules::sameOrApart(src, dst, count));
    copySamples(count, src, dst);
    return true;
}
