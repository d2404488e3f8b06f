// BrastelGeneric: one pass per operation over the samples, in index order.
#include "curves/optimised/brastelgeneric.h"

#include "curves/optimised/ringdelay.h"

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

// sum = srcs[0][i] + srcs[1][i] + ..., left to right, then one multiplication.
float scaledSum(const float* const* srcs, int32_t srcCount, int32_t i, float gain) {
    float sum = srcs[0][i];
    for (int32_t k = 1; k < srcCount; ++k) sum += srcs[k][i];
    return sum * gain;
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
    for (int32_t i = 0; i < count; ++i) dst[i] = scaledSum(srcs, srcCount, i, gain);
    return true;
}

bool BrastelGeneric::addWithGain(int32_t count, const float* src, float* dst, float gain) {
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
    if (srcCount <= 0) return true;
    for (int32_t i = 0; i < count; ++i) dst[i] += scaledSum(srcs, srcCount, i, gain);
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
    copySamples(count, src, dst);
    return true;
}
