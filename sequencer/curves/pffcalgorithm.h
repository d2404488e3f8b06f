// PFfcAlgorithm, a real Fourier transform computed in place through a complex
// transform of half the length. Forward gives X(k) = sum x(j) exp(+2 pi i jk/n),
// unscaled, in the packed layout; inverse undoes it exactly (scaled by 2/n).
#pragma once

#include "curves/mfftalgorithm.h"

// Bin 0's level is 20 ln(element 0).
class PFfcAlgorithm : public MPackedFftAlgorithm {
public:
    PFfcAlgorithm() : MPackedFftAlgorithm(0, false) {}

    // In place only (false when input and output differ); n a power of two, 2 or more.
    bool transform(bool forward, float* input, float* output, int32 n) override;
};
