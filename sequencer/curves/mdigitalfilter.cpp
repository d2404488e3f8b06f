#include "curves/mdigitalfilter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kPi = std::numbers::pi;
// Designs keep their frequency below this share of the sample rate, where the
// prewarping tangents still behave.
constexpr double kHighestDesignFrequency = 0.49;
// Beyond this the band-edge designs' sinh only pushes a pole onto the unit circle.
constexpr double kMaxSinhArgument = 20;

double square(double x) {
    return x * x;
}

double roundToFloat(double x) {
    return double(float(x));
}

double linearGain(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

double sinc(double x) {
    return x == 0 ? 1.0 : std::sin(x) / x;
}

double raisedCosine(double x, double rollOff) {
    const double divisor = 1 - 4 * square(rollOff * x) / square(kPi);
    return divisor == 0 ? kPi / 4 : std::cos(rollOff * x) / divisor;
}

// Both poles of 1 + a1 z^-1 + a2 z^-2 strictly inside the unit circle.
bool isStable(double a1, double a2) {
    return std::fabs(a2) < 1 && std::fabs(a1) < 1 + a2;
}

}  // namespace

MComplex fromAngle(double phi) {
    return {std::cos(phi), std::sin(phi)};
}

double magnitude(const MComplex& z) {
    return std::sqrt(z.real() * z.real() + z.imag() * z.imag());
}

MComplex divide(const MComplex& a, const MComplex& b) {
    const double denominator = b.real() * b.real() + b.imag() * b.imag();
    if (denominator == 0) return {FLT_MAX, FLT_MAX};
    return {(a.real() * b.real() + a.imag() * b.imag()) / denominator,
            (a.imag() * b.real() - a.real() * b.imag()) / denominator};
}

MComplex evaluatePolynomial(const MComplex* coefficients, int32 count, const MComplex& z) {
    MComplex sum = 0;
    for (int32 k = count - 1; k >= 0; --k) sum = sum * z + coefficients[k];
    return sum;
}

MComplex polynomialRatio(const MComplex* numerator, int32 numeratorCount, const MComplex* denominator,
                         int32 denominatorCount, const MComplex& z) {
    return divide(evaluatePolynomial(numerator, numeratorCount, z),
                  evaluatePolynomial(denominator, denominatorCount, z));
}

// ---- construction and parameters ------------------------------------------------

MDigitalFilter::MDigitalFilter(int32 numeratorOrder, int32 denominatorOrder)
    : numeratorOrder(std::clamp(numeratorOrder, 0, kMaxTaps - 1)),
      denominatorOrder(std::clamp(denominatorOrder, 0, kMaxTaps - 1)) {
    coefficientCount = this->numeratorOrder + 1;
    numerator.assign(size_t(this->numeratorOrder) + 1, 0.0);
    denominator.assign(size_t(this->denominatorOrder) + 1, 0.0);
}

MDigitalFilter::MDigitalFilter(int32 type, double lowFrequency, double highFrequency, double sampleRate,
                               int32 taps)
    : sampleRate(sampleRate) {
    setFilterType(type);
    if (type != kFirLowPass) {
        numeratorOrder = denominatorOrder = 2;
        allocateHistory(3);
        store(designBandEdges(lowFrequency, highFrequency));
        return;
    }
    coefficientCount = std::clamp(taps, 1, kMaxTaps);
    recursive = 0;
    numeratorOrder = coefficientCount - 1;
    denominatorOrder = 0;
    designFir(highFrequency / sampleRate, 0.5, coefficientCount);
}

void MDigitalFilter::allocateHistory(int32 count) {
    coefficientCount = count;
    numerator.assign(size_t(count), 0.0);
    denominator.assign(size_t(count), 0.0);
    inputHistory.assign(2 * size_t(count), 0.0f);
}

void MDigitalFilter::setFrequency(double value) {
    if (float(value) == frequency) return;
    frequency = float(value);
    dirty = true;
}

void MDigitalFilter::setQ(double value) {
    if (float(value) == q) return;
    q = float(value);
    dirty = true;
}

void MDigitalFilter::setGain(double value) {
    if (float(value) != gain) {
        gain = float(value);
        dirty = true;
    }
    updateActive();
}

void MDigitalFilter::setFilterType(int32 type) {
    if (type != filterType) {
        filterType = type;
        dirty = true;
    }
    updateActive();
}

void MDigitalFilter::setSampleRate(double value) {
    if (value == sampleRate) return;
    sampleRate = value;
    dirty = true;
}

void MDigitalFilter::setEnabled(bool value) {
    enabled = value;
    updateActive();
}

void MDigitalFilter::setNumerator(const double* values) {
    std::copy(values, values + numeratorOrder + 1, numerator.begin());
}

void MDigitalFilter::updateActive() {
    const bool filtersAtAnyGain = filterType >= kHighPass && filterType <= kResonantLowPass;
    active = enabled && (filtersAtAnyGain || gain != 0);
}

void MDigitalFilter::setParameters(int32 type, float newFrequency, float newGain, float newQ) {
    setFilterType(type);
    setFrequency(newFrequency);
    setGain(newGain);
    setQ(newQ);
    updateCoefficients();
}

// ---- the designs ------------------------------------------------------------------

void MDigitalFilter::updateCoefficients() {
    if (!dirty) return;
    dirty = false;
    if (filterType < kResonator || filterType > kLowShelfQ3) return;
    if (!(sampleRate > 0)) {
        storeFlat();
        return;
    }
    switch (filterType) {
        case kResonator: store(designResonator()); break;
        case kPeak: store(designPeak()); break;
        case kHighShelf:
        case kLowShelf: store(designShelf()); break;
        case kHighPass:
        case kLowPass: store(designCut()); break;
        case kResonantHighPass:
        case kResonantLowPass: store(designResonantCut()); break;
        case kParametricBell: store(designParametricBell()); break;
        default: store(designVariableShelf()); break;
    }
}

void MDigitalFilter::store(const Biquad& section) {
    const double b0 = section.b0 / section.a0, b1 = section.b1 / section.a0, b2 = section.b2 / section.a0;
    const double a1 = section.a1 / section.a0, a2 = section.a2 / section.a0;
    const bool usable = std::isfinite(b0) && std::isfinite(b1) && std::isfinite(b2) && isStable(a1, a2);
    if (!usable) {
        storeFlat();
        return;
    }
    if (numerator.size() < 3 || denominator.size() < 3) return;
    numerator[0] = b0, numerator[1] = b1, numerator[2] = b2;
    denominator[0] = 1, denominator[1] = a1, denominator[2] = a2;
}

void MDigitalFilter::storeFlat() {
    store({1, 0, 0, 1, 0, 0});
}

double MDigitalFilter::designFrequency(double wanted) const {
    return std::clamp(wanted, 0.0, kHighestDesignFrequency * sampleRate);
}

double MDigitalFilter::designQ() const {
    return std::clamp(double(q), 0.0, 1.0);
}

MDigitalFilter::Biquad MDigitalFilter::designResonator() const {
    const double w0 = 2 * kPi * designFrequency(frequency) / sampleRate;
    const double r = std::exp(-2 * kPi * (maxFrequency - minFrequency) * (1 - (0.4925 * designQ() + 0.5)) / sampleRate);
    const double m = std::cos(w0) * (-4 * r / (1 + r));
    const double h = (1 - r) * std::sqrt(1 + m * m / (-4 * r));
    // The feedback of the stable two-pole resonator: poles of radius sqrt(r).
    return {h, 0, -h, 1, m, r};
}

MDigitalFilter::Biquad MDigitalFilter::designPeak() {
    const double g = gain;
    if (g > -0.8 && g < 0.8) return {1, 0, 0, 1, 0, 0};
    const double fs = sampleRate, f = designFrequency(frequency);
    const double bandQ = std::max(minQ, designQ() * qScale);
    const double wl = 2 * fs * std::tan(kPi * (f / std::sqrt(1 / bandQ + 1)) / fs);
    const double w = 2 * fs * std::tan(kPi * f / fs);
    const double gg = g < 0 ? 1 / linearGain(g) : linearGain(g);
    const double gb2 = square(0.95 * gg);
    const double x1 = wl * w * std::sqrt(gg * gg - gb2) / ((w * w - wl * wl) * std::sqrt(gb2 - 1));
    const double x2 = x1 / gg;
    const double u = w * w / (fs * fs), v = 2 * w / fs;
    double n[3] = {(v + x2 * (u + 4)) * x1, 2 * (u - 4) * x1 * x2, (x2 * (u + 4) - v) * x1};
    double d[3] = {(v + x1 * (u + 4)) * x2, 2 * (u - 4) * x1 * x2, (x1 * (u + 4) - v) * x2};
    if (g < 0) std::swap(n, d);
    const double d0 = d[0];
    for (int32 i = 0; i < 3; ++i) {
        designNumerator[i] = n[i] / d0;
        designDenominator[i] = d[i] / d0;
    }
    return {n[0], n[1], n[2], d[0], d[1], d[2]};
}

MDigitalFilter::Biquad MDigitalFilter::designShelf() {
    const double g = gain;
    if (g > -0.3 && g < 0.3) return {1, 0, 0, 1, 0, 0};
    const bool high = filterType == kHighShelf;
    const double fs = sampleRate;
    const double f = designFrequency(high ? std::max(double(frequency), 50.0) : double(frequency));
    const double w = 2 * fs * std::tan(kPi * f / fs);
    const double w2 = high ? 30 * w : 0.1 * w;
    const double gg = g < 0 ? 1 / linearGain(g) : linearGain(g);
    const double g2 = gg * gg, g3 = g2 * gg;
    const double gb2 = (g < -3 || g > 3) ? 1.9656039999999997 : square(0.98 * gg);
    const double s = w * w, t = w2 * w2;
    const double divisor =
        high ? (g2 - gb2) * g2 * s * s + ((2 * gg + g2 - 1) * gb2 - 2 * g3) * t * s - (gb2 - 1) * g2 * t * t
             : (1 - gb2) * g2 * s * s + ((g2 - 2 * gg - 1) * gb2 - 2 * g3) * t * s + (g2 - gb2) * g2 * t * t;
    const double x = (gb2 - g2) * t * s / divisor;
    const double p = std::sqrt(g2 / (square(gg - 1) + 1 / x));
    const double r = std::sqrt(x);
    const double u = t / (fs * fs), v = 2 * w2 / fs;
    double n[3];
    if (high) {
        n[0] = (v + (4 * gg + u) * r) * p, n[1] = 2 * p * r * (u - 4 * gg), n[2] = ((4 * gg + u) * r - v) * p;
    } else {
        n[0] = (v + (gg * u + 4) * r) * p, n[1] = 2 * p * r * (gg * u - 4), n[2] = ((gg * u + 4) * r - v) * p;
    }
    double d[3] = {(v + (u + 4) * p) * r, 2 * p * r * (u - 4), r * ((u + 4) * p - v)};
    if (g < 0) std::swap(n, d);
    for (int32 i = 0; i < 3; ++i) designDenominator[i] = d[i] / d[0];
    return {n[0], n[1], n[2], d[0], d[1], d[2]};
}

MDigitalFilter::Biquad MDigitalFilter::designCut() {
    double f = std::max(double(frequency), 50.0);
    if (filterType == kLowPass) f = std::min(f, 12000.0);
    f = std::min(f, sampleRate / 2 - 50);
    frequency = float(f);
    const double width = ((sampleRate - 44100) * 0.8 / 44100 + 1) * 7600 +
                         ((gain - minGain) / (maxGain - minGain) - 0.5) * -3000;
    const double centre = designFrequency(f);
    return designBandEdges(centre - width, centre + width);
}

MDigitalFilter::Biquad MDigitalFilter::designResonantCut() const {
    const double w0 = 2 * kPi * designFrequency(frequency) / sampleRate;
    const double c = std::cos(w0);
    const double bandQ = 0.5 + 9.5 * std::pow(9.5 * designQ() * 0.10526315789, 4);
    const double alpha = std::sin(w0) / (2 * bandQ);
    if (filterType == kResonantLowPass) return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

MDigitalFilter::Biquad MDigitalFilter::designParametricBell() const {
    const double fs = sampleRate, g = gain;
    const float linear = float(std::pow(10.0, g / 20.0));
    float edgeGain;
    if (g > 6) {
        edgeGain = float(linearGain(g - 3));
    } else if (g < -6) {
        edgeGain = float(linearGain(g + 3));
    } else {
        edgeGain = std::sqrt(linear);
    }
    if (edgeGain == 1.0f) return {1, 0, 0, 1, 0, 0};

    const double gg = linear, gb = edgeGain;
    const double g2 = gg * gg, gb2 = gb * gb;
    const double w0 = 2 * kPi * designFrequency(frequency) / fs;
    const double tw = std::tan(w0 / 2);
    const double ratio = std::pow(2.0, -0.5 / (0.5 + 9.5 * designQ()));
    const double w1 = ratio * w0;
    const double t1 = std::tan(w1 / 2);
    double f = std::fabs(g2 - gb2);
    if (f == 0) f = 1e-10;
    const double f0 = std::fabs(gb2 - 1);

    // The analogue prototype fixes the gain at the Nyquist frequency.
    const double o0 = w0 * fs, p2 = square(kPi * fs), o1 = ratio * o0;
    const double band = (o0 * o0 / o1 - o1) * std::sqrt((gb2 - 1) / (g2 - gb2));
    const double nyquist = std::sqrt((g2 * band * band * p2 + square(p2 - o0 * o0)) /
                                     (square(p2 - o0 * o0) + p2 * band * band));

    const double f00 = std::fabs(g2 - nyquist), f01 = std::fabs(g2 - nyquist * nyquist);
    const double f10 = std::fabs(gb2 - nyquist), f11 = std::fabs(gb2 - nyquist * nyquist);
    const double w2 = std::sqrt(std::max(0.0, f01 / std::fabs(g2 - 1))) * tw * tw;
    const double t = std::sqrt(f0 / f11) * w2;
    const double dw = (1 + t) * std::tan(std::atan(t / t1) - w1 / 2);
    const double c = f11 * dw * dw - 2 * w2 * (f10 - std::sqrt(f0 * f11));
    const double d = 2 * w2 * (f00 - std::sqrt(std::fabs(g2 - 1) * f01));
    const double a = std::sqrt(std::max(0.0, (c + d) / f));
    const double bn = std::sqrt(std::max(0.0, (g2 * c + gb2 * d) / f));
    const double sum = 1 + w2 + a;
    const double k = sum == 0 ? 1e10 : 1 / sum;
    return {roundToFloat((nyquist + w2 + bn) * k), roundToFloat(-2 * (nyquist - w2) * k),
            roundToFloat((nyquist - bn + w2) * k), 1, roundToFloat(-2 * (1 - w2) * k),
            roundToFloat((1 + w2 - a) * k)};
}

MDigitalFilter::Biquad MDigitalFilter::designVariableShelf() const {
    const double g = gain;
    const double a = std::pow(10.0, g / 40);
    const double qp = 0.5 + 9.5 * designQ();
    const double narrowing = std::max(0.1, 1 - 0.12 * (qp - 0.5) * std::sqrt(std::fabs(g) / 24));
    double ka = 1, kb = 1;
    switch (filterType) {
        case kHighShelfQ1:
        case kLowShelfQ1:
            if (qp > 0.5) ka = narrowing;
            break;
        case kHighShelfQ2:
        case kLowShelfQ2:
            if (qp >= 0.5) kb = narrowing;
            break;
        default:
            if (qp >= 0.5) ka = kb = narrowing;
            break;
    }
    double kn = 1, kd = 1;
    if (std::fabs(g) >= 0.01) {
        kn = g > 0 ? ka : kb;
        kd = g > 0 ? kb : ka;
    }
    const double w0 = 2 * kPi * designFrequency(frequency) / sampleRate;
    const double c = std::cos(w0);
    const double e = 2 * std::sqrt(a) * std::sin(w0);
    Biquad raw;
    if (filterType <= kHighShelfQ3) {
        raw = {a * ((a + 1) + (a - 1) * c + kn * e), -2 * a * ((a - 1) + (a + 1) * c),
               a * ((a + 1) + (a - 1) * c - kn * e), (a + 1) - (a - 1) * c + kd * e,
               2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - kd * e};
    } else {
        raw = {a * ((a + 1) - (a - 1) * c + kn * e), 2 * a * ((a - 1) - (a + 1) * c),
               a * ((a + 1) - (a - 1) * c - kn * e), (a + 1) + (a - 1) * c + kd * e,
               -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - kd * e};
    }
    return {roundToFloat(raw.b0), roundToFloat(raw.b1), roundToFloat(raw.b2),
            roundToFloat(raw.a0), roundToFloat(raw.a1), roundToFloat(raw.a2)};
}

MDigitalFilter::Biquad MDigitalFilter::designBandEdges(double f1, double f2) const {
    const double fs = sampleRate;
    const double w0 = kPi * (f1 + f2) / fs, dw = 2 * kPi * (f2 - f1) / fs;
    const double c = std::cos(w0), s = std::sin(w0);
    const double alpha = s * std::sinh(std::min(std::log(2.0) * dw * w0 / (2 * s), kMaxSinhArgument));
    // The two-edge sections take their tangents below Nyquist.
    const double t1 = std::tan(kPi * designFrequency(f1) / fs), t2 = std::tan(kPi * designFrequency(f2) / fs);
    switch (filterType) {
        case kHighPass:
        case kBandHighPass: return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
        case kLowPass:
        case kBandLowPass: return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
        case kBandPass: return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
        case kNotch: return {1, -2 * c, 1, 1 + alpha, -2 * c, 1 - alpha};
        case kBandPassTangents: {
            const double t = std::tan(dw / 2);
            return {t / (1 + t), 0, -t / (1 + t), 1, -2 * c / (1 + t), (1 - t) / (1 + t)};
        }
        // The stable signs: a pole at +(1 - t2)/(1 + t2), and for the band-pass
        // the product of a first-order high-pass at f1 and low-pass at f2.
        case kFirstOrder: return {1, 0, 0, 1, -(1 - t2) / (1 + t2), 0};
        case kBandPassSections: {
            const double d = (1 + t1) * (1 + t2);
            return {t2 / d, 0, -t2 / d, 1, -((1 + t1) * (1 - t2) + (1 + t2) * (1 - t1)) / d,
                    (1 - t1) * (1 - t2) / d};
        }
        default: return {1, 0, 0, 1, 0, 0};
    }
}

void MDigitalFilter::designFir(double cutoff, double rollOff, int32 taps) {
    numerator.assign(size_t(taps), 0.0);
    inputHistory.assign(2 * size_t(taps), 0.0f);
    denominator.assign(size_t(denominatorOrder) + 1, 0.0);
    denominator[0] = 1;
    const int32 half = taps / 2;
    for (int32 k = -half; k < 0; ++k) {
        const double x = 2 * kPi * cutoff * k;
        const double h = sinc(x) * raisedCosine(x, rollOff);
        numerator[size_t(k + half)] = h;
        numerator[size_t(taps - 1 - (k + half))] = h;
    }
    if (taps % 2 != 0) numerator[size_t(half)] = 1;
    double sum = 0;
    for (double h : numerator) sum += h;
    if (!std::isfinite(sum) || sum == 0) {
        // No usable design (a cut-off beyond reach): pass the signal through.
        std::fill(numerator.begin(), numerator.end(), 0.0);
        numerator[size_t(half)] = 1;
        return;
    }
    for (double& h : numerator) h /= sum;
}

// ---- response and FIR filtering ------------------------------------------------------

void MDigitalFilter::getResponse(MComplex* out, double lowFrequency, double highFrequency, int32 points,
                                 double& minMagnitude, double& maxMagnitude) {
    if (points < 2 || !out || !(sampleRate > 0) || !(lowFrequency > 0) || !(highFrequency > 0)) return;
    const int32 numeratorCount = numeratorOrder + 1, denominatorCount = denominatorOrder + 1;
    numeratorPoints.resize(size_t(numeratorCount));
    denominatorPoints.resize(size_t(denominatorCount));
    for (int32 k = 0; k < numeratorCount; ++k) numeratorPoints[size_t(k)] = numerator[size_t(k)];
    for (int32 k = 0; k < denominatorCount; ++k) denominatorPoints[size_t(k)] = denominator[size_t(k)];

    minMagnitude = FLT_MAX;
    maxMagnitude = -FLT_MAX;
    const double step = std::log(highFrequency / lowFrequency) / (points - 1);
    const double start = std::log(lowFrequency);
    for (int32 i = 0; i < points; ++i) {
        double f = std::exp(i * step + start);
        if (i == 0) f = lowFrequency;
        if (i == points - 1) f = highFrequency;
        // H(e^jw) as the polynomials in z^-1 = e^-jw.
        const MComplex zInverse = fromAngle(-2 * kPi * f / sampleRate);
        out[i] = polynomialRatio(numeratorPoints.data(), numeratorCount, denominatorPoints.data(), denominatorCount,
                                 zInverse);
        const double m = magnitude(out[i]);
        minMagnitude = std::min(minMagnitude, m);
        maxMagnitude = std::max(maxMagnitude, m);
    }
}

bool MDigitalFilter::processFir(float* block, int32 count) {
    const int32 taps = coefficientCount;
    if (recursive || !block || taps < 1 || count < taps) return false;
    const int32 half = taps / 2;
    float* history = inputHistory.data();
    std::copy(block, block + taps, history);
    int32 start = 0, next = taps;
    for (int32 i = half; i < count - half; ++i) {
        const float* window = history + start;
        float y = 0;
        for (int32 k = 0; k < taps; ++k) y = float(double(y) + double(window[k]) * numerator[size_t(k)]);
        if (next < count) {
            if (start == taps) {
                std::copy(history + taps, history + 2 * taps, history);
                start = 0;
            }
            history[start + taps] = block[next++];
            ++start;
        }
        block[i] = y;
    }
    return true;
}
