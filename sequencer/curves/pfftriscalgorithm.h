// PFftRiscAlgorithm, a table-driven real Fourier transform for 2^3 to 2^19
// points, in place. Forward gives X(k) = sum x(j) exp(-2 pi i jk/N), unscaled,
// in the packed layout (the opposite sign to PFfcAlgorithm); inverse returns
// the samples. A call with another length sets the object up for it first:
// the only allocation.
#pragma once

#include "curves/mfftalgorithm.h"

#include <vector>

// Bin 0's level is element 0 as it stands.
class PFftRiscAlgorithm : public MPackedFftAlgorithm {
public:
    static constexpr int32 kMinSize = 1 << 3;
    static constexpr int32 kMaxSize = 1 << 19;

    // Set up for 1024 points.
    PFftRiscAlgorithm();
    // Set up for size points; size 0 and unusable when that is not a power of
    // two within kMinSize..kMaxSize.
    explicit PFftRiscAlgorithm(int32 size);

    // In place only. False when input and output differ or n cannot be set up.
    bool transform(bool forward, float* input, float* output, int32 n) override;

    bool isValid() const { return valid; }

private:
    // The length is checked before anything is allocated.
    bool setUp(int32 n);
    // cos and sin of 2 pi t / N for t in 0..N/2, from the quarter-wave table.
    void cosineAndSine(int32 t, float& cosine, float& sine) const;
    // The butterfly stages over N/2 complex values in bit-reversed order:
    // radix 4 (two radix-2 stages per pass), after one radix-2 stage when the
    // number of stages is odd.
    void complexStages(float* data, float sign) const;
    void forwardKernel(float* data) const;
    void inverseKernel(float* data) const;

    std::vector<float> cosineTable;
    bool valid = false;
};
