// MDigitalFilter, the design of one equaliser band: a type code, frequency,
// gain, width and sample rate become the coefficients of a biquad section
// (numerator [b0, b1, b2], denominator [1, a1, a2] for
// y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2), and the object evaluates its
// response for the EQ displays. It can also hold a windowed-sinc FIR low-pass
// and run a block through it.
//
// Every design clamps its frequency below 0.49 of the sample rate and checks
// its result: coefficients that are not finite or whose poles do not lie
// inside the unit circle are replaced by the flat section, so no parameter
// can make the band run away on the audio thread.
//
// Threads: one owner at a time. The setters and updateCoefficients allocate
// nothing and may run on the audio thread [audio-thread]; getResponse makes
// its caches on first use [main-thread].
#pragma once

#include "base/ftypes.h"

#include <complex>
#include <vector>

using MComplex = std::complex<double>;

// (cos phi, sin phi).
MComplex fromAngle(double phi);
// sqrt(re squared + im squared).
double magnitude(const MComplex& z);
// a / b; (FLT_MAX, FLT_MAX) when b is 0.
MComplex divide(const MComplex& a, const MComplex& b);
// c[0] + c[1] z + ... + c[count - 1] z^(count - 1), by Horner's rule.
MComplex evaluatePolynomial(const MComplex* coefficients, int32 count, const MComplex& z);
MComplex polynomialRatio(const MComplex* numerator, int32 numeratorCount, const MComplex* denominator,
                         int32 denominatorCount, const MComplex& z);

class MDigitalFilter {
public:
    enum Type : int32 {
        kNone = -1,
        kResonator = 0,
        kPeak = 1,
        kHighShelf = 2,
        kLowShelf = 3,
        kHighPass = 4,  // width from the gain control
        kLowPass = 5,   // width from the gain control
        kResonantHighPass = 6,
        kResonantLowPass = 7,
        kParametricBell = 8,
        kHighShelfQ1 = 9,
        kHighShelfQ2 = 10,
        kHighShelfQ3 = 11,
        kLowShelfQ1 = 12,
        kLowShelfQ2 = 13,
        kLowShelfQ3 = 14,
        kFirLowPass = 15,
        kFirstOrder = 16,
        kBandLowPass = 17,
        kBandHighPass = 18,
        kBandPass = 19,
        kBandPassSections = 20,
        kNotch = 21,
        kBandPassTangents = 22,
    };
    // The largest FIR tap count.
    static constexpr int32 kMaxTaps = 4096;

    // Orders clamped to 0..kMaxTaps - 1. The channel EQ and the displays use 2 and 2.
    MDigitalFilter(int32 numeratorOrder, int32 denominatorOrder);
    // A fixed design between two band edges (types 16 to 22), or for type 15 a
    // FIR low-pass of taps taps (clamped to 1..kMaxTaps) cut at highFrequency.
    MDigitalFilter(int32 type, double lowFrequency, double highFrequency, double sampleRate, int32 taps);
    MDigitalFilter(const MDigitalFilter&) = default;
    MDigitalFilter& operator=(const MDigitalFilter&) = default;

    // Each marks the filter dirty only when the value, as the field stores it, changes.
    void setFrequency(double frequency);
    void setQ(double q);
    void setGain(double gain);
    void setFilterType(int32 type);
    void setSampleRate(double sampleRate);
    void setEnabled(bool enabled);
    // Copies numeratorOrder + 1 values.
    void setNumerator(const double* values);

    // The four setters in this order, then updateCoefficients.
    void setParameters(int32 type, float frequency, float gain, float q);
    // Designs for types 0 to 14 when a parameter changed since the last design.
    void updateCoefficients();

    // The response at points log-spaced frequencies from lowFrequency to
    // highFrequency (both included), and the smallest and largest magnitude.
    // Nothing happens with fewer than 2 points, a missing out, or a sample
    // rate or frequency that is not positive.
    void getResponse(MComplex* out, double lowFrequency, double highFrequency, int32 points,
                     double& minMagnitude, double& maxMagnitude);

    // Filters the block in place through the FIR; the first and last
    // coefficientCount / 2 samples stay as they were. False, block untouched,
    // for a recursive filter or a block shorter than the taps.
    bool processFir(float* block, int32 count);

    const double* getNumerator() const { return numerator.data(); }
    const double* getDenominator() const { return denominator.data(); }
    // The normalised analogue-prototype design of the last peak or shelf (types 1 to 3).
    const double* getDesignNumerator() const { return designNumerator; }
    const double* getDesignDenominator() const { return designDenominator; }
    int32 getNumeratorOrder() const { return numeratorOrder; }
    int32 getDenominatorOrder() const { return denominatorOrder; }
    int32 getCoefficientCount() const { return coefficientCount; }
    double getSampleRate() const { return sampleRate; }
    float getFrequency() const { return frequency; }
    float getQ() const { return q; }
    float getGain() const { return gain; }
    int32 getFilterType() const { return filterType; }
    bool isRecursive() const { return recursive != 0; }
    bool isEnabled() const { return enabled; }
    bool isDirty() const { return dirty; }
    bool isActive() const { return active; }

private:
    struct Biquad {
        double b0, b1, b2, a0, a1, a2;
    };

    void allocateHistory(int32 count);
    void updateActive();
    void store(const Biquad& section);
    void storeFlat();
    double designFrequency(double wanted) const;
    double designQ() const;

    Biquad designResonator() const;
    Biquad designPeak();
    Biquad designShelf();
    Biquad designCut();
    Biquad designResonantCut() const;
    Biquad designParametricBell() const;
    Biquad designVariableShelf() const;
    Biquad designBandEdges(double lowFrequency, double highFrequency) const;
    void designFir(double cutoff, double rollOff, int32 taps);

    std::vector<double> numerator;
    std::vector<double> denominator;
    double sampleRate = 0;
    double maxFrequency = 18000;
    double minFrequency = 50;
    double minQ = 0.33;
    double qScale = 36;
    double minGain = -24;
    double maxGain = 24;
    float frequency = 0;
    float q = 0;
    float gain = 0;
    int32 coefficientCount = 0;
    int32 numeratorOrder = 0;
    int32 denominatorOrder = 0;
    int32 filterType = kNone;
    int32 recursive = 1;
    // The FIR's inputs twice over, so that moving the window costs no copy per sample.
    std::vector<float> inputHistory;
    double designDenominator[3] = {1, 0, 0};
    double designNumerator[3] = {1, 0, 0};
    std::vector<MComplex> denominatorPoints;
    std::vector<MComplex> numeratorPoints;
    bool enabled = false;
    bool dirty = true;
    bool active = false;
};
