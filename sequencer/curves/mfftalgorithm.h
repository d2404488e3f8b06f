// MFftAlgorithm, the interface of the transforms used for the spectral
// analysis of real audio blocks, with the views of a spectrum they share:
// magnitudes, levels, single bins, the polar form of a bin, and band levels
// over 8, 15 or 31 bands.
//
// The two Fourier kinds store the spectrum of N real samples packed: element 0
// the value at 0 Hz, element 1 the value at Nyquist (bin N/2), elements 2k and
// 2k + 1 the real and imaginary parts of bin k for k = 1..N/2 - 1. The Hartley
// kind stores H(k) at element k. Levels are 20 ln(magnitude), natural-log
// units (ln 10 times a decibel value).
//
// Threads: an object serves one thread at a time. Transforms allocate nothing,
// except a PFftRiscAlgorithm setting up for a new size.
#pragma once

#include "base/ftypes.h"

class MFftAlgorithm {
public:
    MFftAlgorithm() = default;
    explicit MFftAlgorithm(int32 size) : size(size) {}
    virtual ~MFftAlgorithm() = default;

    // Forward or inverse transform of n values; false when the kind cannot
    // take these arguments. The base transforms nothing and answers true.
    virtual bool transform(bool forward, float* input, float* output, int32 n);
    // magnitudes[0] and magnitudes[k] for k = 1..n/2 - 1; answers the largest
    // of bins 1..n/2 - 1 (the lowest float when there are none).
    virtual float getMagnitudes(const float* spectrum, float* magnitudes, int32 n);
    // The same bins as levels; answers the largest level of bins 1..n/2 - 1.
    virtual float getLevels(const float* spectrum, float* levels, int32 n);
    // The pair that describes bin k, which must lie inside the spectrum.
    virtual void getBin(const float* spectrum, int32 k, double* first, double* second);
    virtual void setBin(float* spectrum, int32 k, double first, double second);

    void setSize(int32 newSize) { size = newSize; }
    int32 getSize() const { return size; }

    // Magnitude (scaled by 2 sqrt 2) and phase in degrees of bin k, the phase
    // divided by k; bin 0 has the phase 0. reserved is not read.
    void getPolar(const float* spectrum, int32 reserved, int32 k, double* magnitude, double* phase);

    // The centre frequencies of 8, 15 or (for any other count) 31 bands, and
    // one more entry above the last band.
    static const float* getBandFrequencies(int32 bandCount);
    static int32 getBandTableCount(int32 bandCount);
    // One level per band from a magnitude spectrum of an n-point transform:
    // 20 ln of the band's largest magnitude, floored at -160. A band without
    // bins repeats the level before it; bands beyond the table count as
    // bands without bins.
    static void getBandLevels(const float* magnitudes, int32 n, float* levels, int32 bandCount, double sampleRate);

protected:
    // n is a power of two of at least minimum.
    static bool isPowerOfTwoAtLeast(int32 n, int32 minimum);
    // The lowest bitCount bits of value in reverse order.
    static uint32 reverseBits(uint32 value, int32 bitCount);
    // Swaps the count elements of stride floats each into bit-reversed order.
    static void bitReversePermute(float* data, int32 count, int32 stride);

    int32 size = 0;
};

// The views of the packed layout both Fourier kinds share. Bin 0's pair is
// (element 0, element 1): the values at 0 Hz and at Nyquist.
class MPackedFftAlgorithm : public MFftAlgorithm {
public:
    float getMagnitudes(const float* spectrum, float* magnitudes, int32 n) override;
    // Bin 0's level is 20 ln(element 0), or element 0 as it stands when the kind says so.
    float getLevels(const float* spectrum, float* levels, int32 n) override;
    void getBin(const float* spectrum, int32 k, double* first, double* second) override;
    void setBin(float* spectrum, int32 k, double first, double second) override;

protected:
    MPackedFftAlgorithm(int32 size, bool keepsFirstLevel) : MFftAlgorithm(size), keepsFirstLevel(keepsFirstLevel) {}

private:
    bool keepsFirstLevel;
};
