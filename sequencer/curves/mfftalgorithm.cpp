#include "curves/mfftalgorithm.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr float kEightBands[] = {125, 250, 500, 1000, 2000, 4000, 8000, 16000, 22500};
constexpr float kFifteenBands[] = {65,   125,  200,  250,  400,  500,   800,   1000,
                                   1600, 2000, 4000, 6300, 8000, 10000, 16000, 22500};
constexpr float kThirtyOneBands[] = {20,   25,   31.5, 40,   50,   65,   80,    100,   125,   160,   200,
                                     250,  315,  400,  500,  630,  800,  1000,  1250,  1600,  2000,  2500,
                                     3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000, 22500};

// The level of a band's magnitude and the floor below 0.000335 (about -160).
constexpr float kLevelFloor = -160.0f;
constexpr float kSmallestBandMagnitude = 0.000335f;

constexpr std::array<uint8, 256> makeByteReversal() {
    std::array<uint8, 256> table{};
    for (uint32 b = 0; b < 256; ++b) {
        uint32 reversed = 0;
        for (int32 bit = 0; bit < 8; ++bit) reversed |= ((b >> bit) & 1u) << (7 - bit);
        table[b] = uint8(reversed);
    }
    return table;
}

constexpr std::array<uint8, 256> kByteReversal = makeByteReversal();

}  // namespace

bool MFftAlgorithm::transform(bool, float*, float*, int32) {
    return true;
}

float MFftAlgorithm::getMagnitudes(const float*, float*, int32) {
    return 0;
}

float MFftAlgorithm::getLevels(const float*, float*, int32) {
    return 0;
}

void MFftAlgorithm::getBin(const float*, int32, double*, double*) {}

void MFftAlgorithm::setBin(float*, int32, double, double) {}

void MFftAlgorithm::getPolar(const float* spectrum, int32, int32 k, double* magnitude, double* phase) {
    double first = 0, second = 0;
    getBin(spectrum, k, &first, &second);
    *magnitude = std::sqrt(first * first + second * second) * 2.828427125;
    if (k == 0) {
        *phase = 0;
        return;
    }
    const double sum = first + second, difference = first - second;
    const double offset = sum >= 0 ? 360 : 180;
    const double divisor = std::fabs(sum) < 1e-32 ? 1e-32 : sum;
    double degrees = std::atan(difference / divisor) * 180 / std::numbers::pi + offset;
    if (degrees >= 360) degrees -= 360;
    *phase = degrees / k;
}

const float* MFftAlgorithm::getBandFrequencies(int32 bandCount) {
    if (bandCount == 8) return kEightBands;
    if (bandCount == 15) return kFifteenBands;
    return kThirtyOneBands;
}

int32 MFftAlgorithm::getBandTableCount(int32 bandCount) {
    if (bandCount == 8 || bandCount == 15) return bandCount;
    return 31;
}

void MFftAlgorithm::getBandLevels(const float* magnitudes, int32 n, float* levels, int32 bandCount,
                                  double sampleRate) {
    const float* centres = getBandFrequencies(bandCount);
    const int32 tableBands = getBandTableCount(bandCount);
    const float binWidth = n > 0 ? float(sampleRate / n) : 0;
    // Magnitude spectra hold bins 0..n/2 - 1; the walk never passes the last.
    const int32 lastBin = n / 2 - 1;
    int32 bin = 1;
    float binFrequency = binWidth;
    float previous = kLevelFloor;
    for (int32 band = 0; band < bandCount; ++band) {
        float value = 0;
        bool hasBins = false;
        if (band < tableBands) {
            const double edge = std::exp((std::log(double(centres[band])) + std::log(double(centres[band + 1]))) / 2);
            for (; bin <= lastBin && binFrequency <= edge; ++bin, binFrequency += binWidth) {
                value = std::max(value, magnitudes[bin]);
                hasBins = true;
            }
        }
        if (hasBins) previous = value > kSmallestBandMagnitude ? float(20 * std::log(double(value))) : kLevelFloor;
        levels[band] = previous;
    }
}

bool MFftAlgorithm::isPowerOfTwoAtLeast(int32 n, int32 minimum) {
    return n >= minimum && std::has_single_bit(uint32(n));
}

uint32 MFftAlgorithm::reverseBits(uint32 value, int32 bitCount) {
    if (bitCount == 0) return 0;
    uint32 reversed = 0;
    for (int32 shift = 0; shift < 32; shift += 8) reversed = reversed << 8 | kByteReversal[(value >> shift) & 0xFF];
    return reversed >> (32 - bitCount);
}

void MFftAlgorithm::bitReversePermute(float* data, int32 count, int32 stride) {
    const int32 bits = std::countr_zero(uint32(count));
    for (int32 i = 0; i < count; ++i) {
        const int32 j = int32(reverseBits(uint32(i), bits));
        if (i >= j) continue;
        for (int32 s = 0; s < stride; ++s) std::swap(data[i * stride + s], data[j * stride + s]);
    }
}

float MPackedFftAlgorithm::getMagnitudes(const float* spectrum, float* magnitudes, int32 n) {
    float largest = -FLT_MAX;
    if (n < 1) return largest;
    magnitudes[0] = spectrum[0];
    for (int32 k = 1; k < n / 2; ++k) {
        const float re = spectrum[2 * k], im = spectrum[2 * k + 1];
        magnitudes[k] = std::sqrt(re * re + im * im);
        largest = std::max(largest, magnitudes[k]);
    }
    return largest;
}

float MPackedFftAlgorithm::getLevels(const float* spectrum, float* levels, int32 n) {
    float largest = -FLT_MAX;
    if (n < 1) return largest;
    levels[0] = keepsFirstLevel ? spectrum[0] : float(20 * std::log(double(spectrum[0])));
    for (int32 k = 1; k < n / 2; ++k) {
        const double re = spectrum[2 * k], im = spectrum[2 * k + 1];
        levels[k] = float(10 * std::log(re * re + im * im));
        largest = std::max(largest, levels[k]);
    }
    return largest;
}

void MPackedFftAlgorithm::getBin(const float* spectrum, int32 k, double* first, double* second) {
    *first = spectrum[2 * k];
    *second = spectrum[2 * k + 1];
}

void MPackedFftAlgorithm::setBin(float* spectrum, int32 k, double first, double second) {
    spectrum[2 * k] = float(first);
    spectrum[2 * k + 1] = float(second);
}
