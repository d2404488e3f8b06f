#include "curves/pfhtalgorithm.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

// One stage of butterflies over blocks of 2 half values: the Hartley spectra
// of the two halves become the spectrum of the block.
void hartleyStage(float* x, int32 n, int32 half) {
    const int32 length = 2 * half;
    for (int32 b = 0; b < n; b += length) {
        const float a = x[b], c = x[b + half];
        x[b] = a + c;
        x[b + half] = a - c;
    }
    if (half < 2) return;
    const int32 quarter = half / 2;
    for (int32 b = 0; b < n; b += length) {
        const float a = x[b + quarter], t = x[b + half + quarter];
        x[b + quarter] = a + t;
        x[b + half + quarter] = a - t;
    }
    const double angle = std::numbers::pi / half;
    const double stepCosine = std::cos(angle), stepSine = std::sin(angle);
    double cosine = stepCosine, sine = stepSine;
    for (int32 k = 1; k < quarter; ++k) {
        const float c = float(cosine), s = float(sine);
        for (int32 b = 0; b < n; b += length) {
            const float hk = x[b + half + k], hm = x[b + length - k];
            const float t1 = c * hk + s * hm, t2 = s * hk - c * hm;
            const float ek = x[b + k], em = x[b + half - k];
            x[b + k] = ek + t1;
            x[b + half + k] = ek - t1;
            x[b + half - k] = em + t2;
            x[b + length - k] = em - t2;
        }
        const double previous = cosine;
        cosine = cosine * stepCosine - sine * stepSine;
        sine = sine * stepCosine + previous * stepSine;
    }
}

}  // namespace

bool PFhtAlgorithm::transform(bool forward, float* input, float* output, int32 n) {
    if (!input || !output || !isPowerOfTwoAtLeast(n, 2)) return false;
    size = n;
    if (input == output) {
        bitReversePermute(output, n, 1);
    } else {
        const int32 bits = std::countr_zero(uint32(n));
        for (int32 i = 0; i < n; ++i) output[i] = input[reverseBits(uint32(i), bits)];
    }
    for (int32 half = 1; half < n; half *= 2) hartleyStage(output, n, half);
    if (!forward) {
        const float scale = 1.0f / float(n);
        for (int32 i = 0; i < n; ++i) output[i] *= scale;
    }
    return true;
}

float PFhtAlgorithm::getMagnitudes(const float* spectrum, float* magnitudes, int32 n) {
    float largest = -FLT_MAX;
    if (n < 1) return largest;
    magnitudes[0] = spectrum[0];
    for (int32 k = 1; k < n / 2; ++k) {
        magnitudes[k] = std::sqrt(spectrum[k] * spectrum[k] + spectrum[n - k] * spectrum[n - k]);
        largest = std::max(largest, magnitudes[k]);
    }
    return largest;
}

float PFhtAlgorithm::getLevels(const float* spectrum, float* levels, int32 n) {
    float largest = -FLT_MAX;
    if (n < 1) return largest;
    levels[0] = float(20 * std::log(double(spectrum[0])));
    for (int32 k = 1; k < n / 2; ++k) {
        const double a = spectrum[k], b = spectrum[n - k];
        levels[k] = float(10 * std::log(a * a + b * b));
        largest = std::max(largest, levels[k]);
    }
    return largest;
}

void PFhtAlgorithm::getBin(const float* spectrum, int32 k, double* first, double* second) {
    *first = spectrum[k];
    *second = k < 1 ? 0 : spectrum[size - k];
}

void PFhtAlgorithm::setBin(float* spectrum, int32 k, double first, double second) {
    spectrum[k] = float(first);
    if (k > 0) spectrum[size - k] = float(second);
}
