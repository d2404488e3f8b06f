// BrastelGeneric: the portable buffer primitives, written as plain loops that
// the compiler may vectorise; the per-sample arithmetic is the reference the
// library's vector variants must reproduce bit for bit.
#pragma once

#include "curves/optimised/brastel.h"

class BrastelGeneric final : public Brastel {
public:
    void release() override;

    bool copyWithGainAndPeak(int32_t count, const float* src, float* dst, float* peak, float gain) override;
    bool delayLine(int32_t count, const float* src, float* dst, float* ring, int32_t ringSize, int32_t writePos,
                   int32_t readPos) override;
    bool fillAlternating(int32_t count, float* buf, float value) override;
    bool copyWithGain(int32_t count, const float* src, float* dst, float gain) override;
    bool fanOutCopy(int32_t count, const float* src, float* const* dsts, int32_t dstCount, float gain) override;
    bool sumCopy(int32_t count, const float* const* srcs, float* dst, int32_t srcCount, float gain) override;
    bool addWithGain(int32_t count, const float* src, float* dst, float gain) override;
    bool fanOutAdd(int32_t count, const float* src, float* const* dsts, int32_t dstCount, float gain) override;
    bool sumAdd(int32_t count, const float* const* srcs, float* dst, int32_t srcCount, float gain) override;
    bool addAlternating(int32_t count, float* buf, float value) override;
    bool exceedsLevel(int32_t count, const float* buf, float threshold) override;
    bool copy(int32_t count, const float* src, float* dst) override;
};
