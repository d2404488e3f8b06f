// ZozChannelSplitter: sends one channel to several destination buffers, each
// with its own gain, the gains gliding linearly over the first rampLength
// samples of the block and then holding. Destinations are overwritten.
//
// The caller describes the destinations with parallel arrays: dsts (buffer),
// gains (gain before the block) and steps (increment per ramped sample). A
// gain is incremented before it multiplies, so the first ramped sample uses
// gains[k] + steps[k]. The gains array is only read, whatever the number of
// destinations: the caller passes the next block's start gains itself.
// rampLength is clamped to 0...count. A destination or dst may be src itself.
//
// Every operation is [audio-thread] safe and answers true.
#pragma once

#include "curves/optimised/basemodule.h"

class ZozChannelSplitter : public BaseModule {
public:
    // dsts[k][i] = g[k] * src[i].
    virtual bool split(int32_t count, int32_t rampLength, const float* src, float* const* dsts, float* gains,
                       const float* steps, int32_t dstCount) = 0;
    // As split, and dst[i] = h * src[i] with h starting at gain and gliding by step.
    virtual bool splitAndCopy(int32_t count, int32_t rampLength, const float* src, float* dst, float* const* dsts,
                              float* gains, const float* steps, int32_t dstCount, float gain, float step) = 0;
    // As split, and dst[i] = src[i]; *peak rises to the largest |src[i]| (NaN ignored).
    virtual bool splitAndCopyWithPeak(int32_t count, int32_t rampLength, const float* src, float* dst,
                                      float* const* dsts, float* gains, const float* steps, int32_t dstCount,
                                      float* peak) = 0;

protected:
    ~ZozChannelSplitter() = default;
};
