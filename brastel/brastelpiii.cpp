// BrastelPIII: blocks of eight samples in two SSE vectors, then the last
// zero to seven samples one at a time. Sums run left to right in source
// order and are multiplied once, as in the portable object.
#include "brastelpiii.h"

#include "curves/optimised/bufferrules.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <xmmintrin.h>

namespace {

constexpr int32_t kBlock = 8;

// The samples handled in blocks: count with its three low bits cleared (none
// for a count below 1, which leaves the one-by-one part empty too).
int32_t blockPart(int32_t count) { return count > 0 ? count & ~(kBlock - 1) : 0; }

__m128 load(const float* p) { return _mm_loadu_ps(p); }
void store(float* p, __m128 v) { _mm_storeu_ps(p, v); }
__m128 magnitude(__m128 v) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), v); }
// (+value, -value, +value, -value) from lane 0 on.
__m128 alternating(float value) { return _mm_setr_ps(value, -value, value, -value); }

void plainCopy(int32_t count, const float* src, float* dst) {
    if (count > 0 && src != dst) std::memcpy(dst, src, size_t(count) * sizeof(float));
}

void scale(int32_t count, const float* src, float* dst, float gain) {
    const int32_t blocks = blockPart(count);
    const __m128 g = _mm_set1_ps(gain);
    for (int32_t i = 0; i < blocks; i += kBlock) {
        const __m128 a = _mm_mul_ps(load(src + i), g);
        const __m128 b = _mm_mul_ps(load(src + i + 4), g);
        store(dst + i, a);
        store(dst + i + 4, b);
    }
    for (int32_t i = blocks; i < count; ++i) dst[i] = src[i] * gain;
}

void accumulate(int32_t count, const float* src, float* dst, float gain) {
    const int32_t blocks = blockPart(count);
    const __m128 g = _mm_set1_ps(gain);
    for (int32_t i = 0; i < blocks; i += kBlock) {
        const __m128 a = _mm_add_ps(_mm_mul_ps(load(src + i), g), load(dst + i));
        const __m128 b = _mm_add_ps(_mm_mul_ps(load(src + i + 4), g), load(dst + i + 4));
        store(dst + i, a);
        store(dst + i + 4, b);
    }
    for (int32_t i = blocks; i < count; ++i) dst[i] = src[i] * gain + dst[i];
}

// dst = sum * gain (+ dst when adding) for N sources held in locals, so that
// the compiler keeps them in registers; sums run left to right.
template <int N>
void mixFixed(int32_t count, const float* const* list, float* dst, float gain, bool adding) {
    const float* srcs[N];
    for (int k = 0; k < N; ++k) srcs[k] = list[k];
    const int32_t blocks = blockPart(count);
    const __m128 g = _mm_set1_ps(gain);
    for (int32_t i = 0; i < blocks; i += kBlock) {
        __m128 a = load(srcs[0] + i), b = load(srcs[0] + i + 4);
        for (int k = 1; k < N; ++k) {
            a = _mm_add_ps(a, load(srcs[k] + i));
            b = _mm_add_ps(b, load(srcs[k] + i + 4));
        }
        a = _mm_mul_ps(a, g);
        b = _mm_mul_ps(b, g);
        if (adding) {
            a = _mm_add_ps(a, load(dst + i));
            b = _mm_add_ps(b, load(dst + i + 4));
        }
        store(dst + i, a);
        store(dst + i + 4, b);
    }
    for (int32_t i = blocks; i < count; ++i) {
        float sum = srcs[0][i];
        for (int k = 1; k < N; ++k) sum += srcs[k][i];
        dst[i] = adding ? sum * gain + dst[i] : sum * gain;
    }
}

// More than eight sources: the sums are formed source by source over a
// chunk, each sample's additions still in source order, and dst is written
// after the chunk's sums (it may be one of the sources).
void mixMany(int32_t count, const float* const* srcs, float* dst, int32_t srcCount, float gain, bool adding) {
    constexpr int32_t kChunk = 256;
    float sums[kChunk];
    for (int32_t start = 0; start < count; start += kChunk) {
        const int32_t length = count - start < kChunk ? count - start : kChunk;
        const float* first[8];
        for (int k = 0; k < 8; ++k) first[k] = srcs[k] + start;
        mixFixed<8>(length, first, sums, 1.0f, false);
        for (int32_t k = 8; k < srcCount; ++k) {
            const float* more[] = {sums, srcs[k] + start};
            mixFixed<2>(length, more, sums, 1.0f, false);
        }
        if (adding)
            accumulate(length, sums, dst + start, gain);
        else
            scale(length, sums, dst + start, gain);
    }
}

void mix(int32_t count, const float* const* srcs, float* dst, int32_t srcCount, float gain, bool adding) {
    switch (srcCount) {
        case 2: return mixFixed<2>(count, srcs, dst, gain, adding);
        case 3: return mixFixed<3>(count, srcs, dst, gain, adding);
        case 4: return mixFixed<4>(count, srcs, dst, gain, adding);
        case 5: return mixFixed<5>(count, srcs, dst, gain, adding);
        case 6: return mixFixed<6>(count, srcs, dst, gain, adding);
        case 7: return mixFixed<7>(count, srcs, dst, gain, adding);
        case 8: return mixFixed<8>(count, srcs, dst, gain, adding);
        default: return mixMany(count, srcs, dst, srcCount, gain, adding);
    }
}

// Every destination gets the product src * gain, formed once per sample
// before any destination is written (a destination may be the source).
void fanOut(int32_t count, const float* src, float* const* dsts, int32_t dstCount, float gain, bool adding) {
    const int32_t blocks = blockPart(count);
    const __m128 g = _mm_set1_ps(gain);
    for (int32_t i = 0; i < blocks; i += kBlock) {
        const __m128 a = _mm_mul_ps(load(src + i), g);
        const __m128 b = _mm_mul_ps(load(src + i + 4), g);
        for (int32_t k = 0; k < dstCount; ++k) {
            float* dst = dsts[k] + i;
            store(dst, adding ? _mm_add_ps(a, load(dst)) : a);
            store(dst + 4, adding ? _mm_add_ps(b, load(dst + 4)) : b);
        }
    }
    for (int32_t i = blocks; i < count; ++i) {
        const float product = src[i] * gain;
        for (int32_t k = 0; k < dstCount; ++k) dsts[k][i] = adding ? product + dsts[k][i] : product;
    }
}

}  // namespace

BrastelPIII::~BrastelPIII() {
    if (generic) generic->release();
}

void BrastelPIII::release() { delete this; }

bool BrastelPIII::copyWithGainAndPeak(int32_t count, const float* src, float* dst, float* peak, float gain) {
    assert(bufferrules::sameOrApart(src, dst, count));
    float maximum = *peak;
    const int32_t blocks = blockPart(count);
    if (blocks > 0) {
        const __m128 g = _mm_set1_ps(gain);
        // maxps answers its second operand when either is NaN: a NaN
        // magnitude in the first operand leaves the lane as it was.
        __m128 lanes = _mm_set1_ps(maximum);
        for (int32_t i = 0; i < blocks; i += kBlock) {
            const __m128 a = _mm_mul_ps(load(src + i), g);
            const __m128 b = _mm_mul_ps(load(src + i + 4), g);
            store(dst + i, a);
            store(dst + i + 4, b);
            lanes = _mm_max_ps(magnitude(a), lanes);
            lanes = _mm_max_ps(magnitude(b), lanes);
        }
        float folded[4];
        _mm_storeu_ps(folded, lanes);
        for (float lane : folded)
            if (lane > maximum) maximum = lane;
    }
    for (int32_t i = blocks; i < count; ++i) {
        dst[i] = src[i] * gain;
        const float m = std::fabs(dst[i]);
        if (m > maximum) maximum = m;
    }
    *peak = maximum;
    return true;
}

bool BrastelPIII::delayLine(int32_t count, const float* src, float* dst, float* ring, int32_t ringSize,
                            int32_t writePos, int32_t readPos) {
    return generic->delayLine(count, src, dst, ring, ringSize, writePos, readPos);
}

bool BrastelPIII::fillAlternating(int32_t count, float* buf, float value) {
    if (count <= 0) return true;
    if (value == 0.0f) {
        std::memset(buf, 0, size_t(count) * sizeof(float));
        return true;
    }
    const int32_t blocks = blockPart(count);
    const __m128 pattern = alternating(value);
    for (int32_t i = 0; i < blocks; i += kBlock) {
        store(buf + i, pattern);
        store(buf + i + 4, pattern);
    }
    for (int32_t i = blocks; i < count; ++i) buf[i] = (i & 1) ? -value : value;
    return true;
}

bool BrastelPIII::copyWithGain(int32_t count, const float* src, float* dst, float gain) {
    assert(bufferrules::sameOrApart(src, dst, count));
    if (gain == 1.0f)
        plainCopy(count, src, dst);
    else
        scale(count, src, dst, gain);
    return true;
}

bool BrastelPIII::fanOutCopy(int32_t count, const float* src, float* const* dsts, int32_t dstCount, float gain) {
    if (dstCount == 1 && gain == 1.0f)
        plainCopy(count, src, dsts[0]);
    else if (dstCount > 0)
        fanOut(count, src, dsts, dstCount, gain, false);
    return true;
}

bool BrastelPIII::sumCopy(int32_t count, const float* const* srcs, float* dst, int32_t srcCount, float gain) {
    if (srcCount <= 0) return fillAlternating(count, dst, 0.0f);
    if (srcCount == 1) return copyWithGain(count, srcs[0], dst, gain);
    mix(count, srcs, dst, srcCount, gain, false);
    return true;
}

bool BrastelPIII::addWithGain(int32_t count, const float* src, float* dst, float gain) {
    assert(bufferrules::sameOrApart(src, dst, count));
    accumulate(count, src, dst, gain);
    return true;
}

bool BrastelPIII::fanOutAdd(int32_t count, const float* src, float* const* dsts, int32_t dstCount, float gain) {
    if (dstCount == 1) return addWithGain(count, src, dsts[0], gain);
    if (dstCount > 0) fanOut(count, src, dsts, dstCount, gain, true);
    return true;
}

bool BrastelPIII::sumAdd(int32_t count, const float* const* srcs, float* dst, int32_t srcCount, float gain) {
    if (srcCount == 1)
        accumulate(count, srcs[0], dst, gain);
    else if (srcCount > 1)
        mix(count, srcs, dst, srcCount, gain, true);
    return true;
}

bool BrastelPIII::addAlternating(int32_t count, float* buf, float value) {
    if (value == 0.0f) return true;
    const int32_t blocks = blockPart(count);
    const __m128 pattern = alternating(value);
    for (int32_t i = 0; i < blocks; i += kBlock) {
        store(buf + i, _mm_add_ps(load(buf + i), pattern));
        store(buf + i + 4, _mm_add_ps(load(buf + i + 4), pattern));
    }
    for (int32_t i = blocks; i < count; ++i) {
        if (i & 1)
            buf[i] -= value;
        else
            buf[i] += value;
    }
    return true;
}

bool BrastelPIII::exceedsLevel(int32_t count, const float* buf, float threshold) {
    if (count <= 0) return false;
    if (std::fabs(buf[0]) > threshold) return true;
    const int32_t blocks = blockPart(count);
    const __m128 t = _mm_set1_ps(threshold);
    // An ordered comparison: a NaN sample is never above the threshold.
    __m128 above = _mm_setzero_ps();
    for (int32_t i = 0; i < blocks; i += kBlock) {
        above = _mm_or_ps(above, _mm_cmpgt_ps(magnitude(load(buf + i)), t));
        above = _mm_or_ps(above, _mm_cmpgt_ps(magnitude(load(buf + i + 4)), t));
    }
    if (_mm_movemask_ps(above) != 0) return true;
    for (int32_t i = blocks; i < count; ++i)
        if (std::fabs(buf[i]) > threshold) return true;
    return false;
}

bool BrastelPIII::copy(int32_t count, const float* src, float* dst) {
    assert(bufferrules::sameOrApart(src, dst, count));
    plainCopy(count, src, dst);
    return true;
}
