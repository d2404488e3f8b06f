// Quenlow: one second-order recursive filter section (biquad) run over a
// block, its state carried by the caller from block to block:
//     y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2] + e
// where e alternates +1e-9, -1e-9 from the first sample of every call, so
// silence decays into a tiny signal rather than into denormals.
#pragma once

#include "curves/optimised/basemodule.h"

class Quenlow : public BaseModule {
public:
    virtual ~Quenlow() = default;

    // [audio-thread] Filters count samples of src into dst (may be src) and
    // updates the state x1, x2 (last inputs) and y1, y2 (last outputs).
    // A count of 0 or less changes nothing. Answers true.
    virtual bool processBiquad(int32_t count, const float* src, float* dst, float b0, float b1, float b2, float a1,
                               float a2, float* x1, float* x2, float* y1, float* y2) = 0;
};
