// BrastelPrescott: BrastelPIII plus SSE3 unaligned loads for the two pure
// copies (copy and the reads of the ring delay) when the source is off a
// 16-byte boundary and the destination is on one.
#pragma once

#include "brastelpiii.h"

class BrastelPrescott : public BrastelPIII {
public:
    using BrastelPIII::BrastelPIII;

    int32_t getImplementationId() override { return 2; }

    bool delayLine(int32_t count, const float* src, float* dst, float* ring, int32_t ringSize, int32_t writePos,
                   int32_t readPos) override;
    bool copy(int32_t count, const float* src, float* dst) override;
};
