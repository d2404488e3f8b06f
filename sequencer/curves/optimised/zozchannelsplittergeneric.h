// ZozChannelSplitterGeneric: the portable channel splitter. One scheme serves
// every number of destinations: the samples of a block are taken in chunks,
// each source sample read once for all destinations.
#pragma once

#include "curves/optimised/zozchannelsplitter.h"

class ZozChannelSplitterGeneric final : public ZozChannelSplitter {
public:
    void release() override;

    bool split(int32_t count, int32_t rampLength, const float* src, float* const* dsts, float* gains,
               const float* steps, int32_t dstCount) override;
    bool splitAndCopy(int32_t count, int32_t rampLength, const float* src, float* dst, float* const* dsts,
                      float* gains, const float* steps, int32_t dstCount, float gain, float step) override;
    bool splitAndCopyWithPeak(int32_t count, int32_t rampLength, const float* src, float* dst,
                              float* const* dsts, float* gains, const float* steps, int32_t dstCount,
                              float* peak) override;
};
