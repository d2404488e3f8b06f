// PFhtAlgorithm, the fast Hartley transform H(k) = sum x(j) cas(2 pi jk/n),
// cas = cos + sin. Forward is unscaled; inverse divides by n, so it undoes the
// forward transform. Input and output may be the same block or disjoint
// blocks.
#pragma once

#include "curves/mfftalgorithm.h"

class PFhtAlgorithm : public MFftAlgorithm {
public:
    // n a power of two, 2 or more; stores n as the size.
    bool transform(bool forward, float* input, float* output, int32 n) override;
    // magnitudes[0] = H(0); bin k: sqrt(H(k)^2 + H(n - k)^2).
    float getMagnitudes(const float* spectrum, float* magnitudes, int32 n) override;
    // levels[0] = 20 ln(H(0)); bin k: 10 ln(H(k)^2 + H(n - k)^2).
    float getLevels(const float* spectrum, float* levels, int32 n) override;
    // (H(k), H(size - k)); the second is 0 for k < 1.
    void getBin(const float* spectrum, int32 k, double* first, double* second) override;
    // H(k) = first; H(size - k) = second only for k > 0.
    void setBin(float* spectrum, int32 k, double first, double second) override;
};
