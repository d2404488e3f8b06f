// Brastel: the buffer primitives every audio block goes through (gain, mixing
// one buffer into many and many into one, peaks, a ring delay and a tiny
// alternating signal against denormals). One process-wide object serves all
// threads; implementations keep no state.
//
// Rules every implementation follows, so that results agree bit for bit:
// a gain is one multiplication per sample; sums are formed left to right in
// source order and multiplied once; a NaN sample never raises a peak and
// never exceeds a level. Counts of 0 or less touch nothing. A source and a
// destination are the same buffer or do not overlap. Buffers need no
// particular alignment.
//
// Every operation is [audio-thread] safe (no allocation, no lock, no I/O) and
// answers true, except exceedsLevel, whose result is its answer.
#pragma once

#include "curves/optimised/basemodule.h"

class Brastel : public BaseModule {
public:
    // dst[i] = gain * src[i]; *peak becomes the largest of itself and every |dst[i]|.
    virtual bool copyWithGainAndPeak(int32_t count, const float* src, float* dst, float* peak, float gain) = 0;
    // Per sample k: ring[(writePos + k) mod ringSize] = src[k], then
    // dst[k] = ring[(readPos + k) mod ringSize]. The caller advances its positions.
    virtual bool delayLine(int32_t count, const float* src, float* dst, float* ring, int32_t ringSize,
                           int32_t writePos, int32_t readPos) = 0;
    // value 0: buf[i] = +0; else +value at even i, -value at odd i.
    virtual bool fillAlternating(int32_t count, float* buf, float value) = 0;
    // dst[i] = gain * src[i]; a bit-exact copy when gain is exactly 1.
    virtual bool copyWithGain(int32_t count, const float* src, float* dst, float gain) = 0;
    // dsts[k][i] = gain * src[i] for every destination; dstCount <= 0 writes nothing.
    virtual bool fanOutCopy(int32_t count, const float* src, float* const* dsts, int32_t dstCount, float gain) = 0;
    // dst[i] = gain * (srcs[0][i] + ... + srcs[srcCount-1][i]); srcCount <= 0 writes zeros.
    virtual bool sumCopy(int32_t count, const float* const* srcs, float* dst, int32_t srcCount, float gain) = 0;
    // dst[i] += gain * src[i].
    virtual bool addWithGain(int32_t count, const float* src, float* dst, float gain) = 0;
    // dsts[k][i] += gain * src[i] for every destination; dstCount <= 0 writes nothing.
    virtual bool fanOutAdd(int32_t count, const float* src, float* const* dsts, int32_t dstCount, float gain) = 0;
    // dst[i] += gain * (srcs[0][i] + ... ); srcCount <= 0 does nothing.
    virtual bool sumAdd(int32_t count, const float* const* srcs, float* dst, int32_t srcCount, float gain) = 0;
    // value 0: nothing; else buf[i] += value at even i, -= value at odd i.
    virtual bool addAlternating(int32_t count, float* buf, float value) = 0;
    // Whether |buf[i]| > threshold for some i < count.
    virtual bool exceedsLevel(int32_t count, const float* buf, float threshold) = 0;
    // dst[i] = src[i].
    virtual bool copy(int32_t count, const float* src, float* dst) = 0;

protected:
    ~Brastel() = default;
};

