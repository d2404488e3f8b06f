// BrastelPIII: the buffer primitives on the SSE vector unit (present on every
// x86-64 processor). Samples are handled eight at a time as two 4-lane
// vectors, the rest one by one with the same single-precision arithmetic, so
// every result equals the portable object's bit for bit. Loads and stores
// are unaligned: buffers at any sample offset are served.
//
// The object owns the host's portable object it was created with, hands it
// the ring delay, and releases it when released itself.
#pragma once

#include "curves/optimised/brastel.h"

class BrastelPIII : public Brastel {
public:
    explicit BrastelPIII(Brastel* generic) : generic(generic) {}
    virtual ~BrastelPIII();
    BrastelPIII(const BrastelPIII&) = delete;
    BrastelPIII& operator=(const BrastelPIII&) = delete;

    void release() override;
    int32_t getImplementationId() override { return 1; }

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

protected:
    Brastel* generic;
};
