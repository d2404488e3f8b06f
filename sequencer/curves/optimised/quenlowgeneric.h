// QuenlowGeneric: the portable biquad, in single precision and in the exact
// order of operations of the section's formula.
#pragma once

#include "curves/optimised/quenlow.h"

class QuenlowGeneric final : public Quenlow {
public:
    void release() override;

    bool processBiquad(int32_t count, const float* src, float* dst, float b0, float b1, float b2, float a1,
                       float a2, float* x1, float* x2, float* y1, float* y2) override;
};
