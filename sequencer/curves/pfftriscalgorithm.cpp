#include "curves/pfftriscalgorithm.h"

#include <bit>
#include <cmath>

PFftRiscAlgorithm::PFftRiscAlgorithm() : PFftRiscAlgorithm(1024) {}

PFftRiscAlgorithm::PFftRiscAlgorithm(int32 n) : MPackedFftAlgorithm(0, true) {
    setUp(n);
}

bool PFftRiscAlgorithm::setUp(int32 n) {
    valid = false;
    cosineTable.clear();
    if (!isPowerOfTwoAtLeast(n, kMinSize) || n > kMaxSize) {
        size = 0;
        return false;
    }
    cosineTable.resize(size_t(n / 4 + 1));
    for (int32 i = 0; i <= n / 4; ++i) cosineTable[size_t(i)] = float(std::cos(6.283185307179586 * i / n));
    size = n;
    valid = true;
    return true;
}

bool PFftRiscAlgorithm::transform(bool forward, float* input, float* output, int32 n) {
    if (input != output || !input) return false;
    if ((n != size || !valid) && !setUp(n)) return false;
    if (forward) {
        forwardKernel(input);
    } else {
        inverseKernel(input);
    }
    return true;
}

void PFftRiscAlgorithm::cosineAndSine(int32 t, float& cosine, float& sine) const {
    const int32 quarter = size / 4;
    if (t <= quarter) {
        cosine = cosineTable[size_t(t)];
        sine = cosineTable[size_t(quarter - t)];
    } else {
        cosine = -cosineTable[size_t(2 * quarter - t)];
        sine = cosineTable[size_t(t - quarter)];
    }
}

void PFftRiscAlgorithm::complexStages(float* data, float sign) const {
    const int32 count = size / 2;
    int32 half = 1;
    if (std::countr_zero(uint32(count)) % 2 != 0) {
        for (int32 i = 0; i < count; i += 2) {
            float* a = data + 2 * i;
            const float br = a[2], bi = a[3];
            a[2] = a[0] - br;
            a[3] = a[1] - bi;
            a[0] += br;
            a[1] += bi;
        }
        half = 2;
    }
    for (; half < count; half *= 4) {
        const int32 firstStep = size / (2 * half), secondStep = size / (4 * half);
        for (int32 j = 0; j < half; ++j) {
            float w1r, w1i, w2r, w2i;
            cosineAndSine(j * firstStep, w1r, w1i);
            cosineAndSine(j * secondStep, w2r, w2i);
            w1i *= sign;
            w2i *= sign;
            // The second stage's twiddle a quarter turn further on.
            const float w3r = -sign * w2i, w3i = sign * w2r;
            for (int32 i = j; i < count; i += 4 * half) {
                float* x0 = data + 2 * i;
                float* x1 = x0 + 2 * half;
                float* x2 = x1 + 2 * half;
                float* x3 = x2 + 2 * half;
                float tr = w1r * x1[0] - w1i * x1[1], ti = w1r * x1[1] + w1i * x1[0];
                const float b0r = x0[0] + tr, b0i = x0[1] + ti, b1r = x0[0] - tr, b1i = x0[1] - ti;
                tr = w1r * x3[0] - w1i * x3[1], ti = w1r * x3[1] + w1i * x3[0];
                const float b2r = x2[0] + tr, b2i = x2[1] + ti, b3r = x2[0] - tr, b3i = x2[1] - ti;
                tr = w2r * b2r - w2i * b2i, ti = w2r * b2i + w2i * b2r;
                x0[0] = b0r + tr, x0[1] = b0i + ti, x2[0] = b0r - tr, x2[1] = b0i - ti;
                tr = w3r * b3r - w3i * b3i, ti = w3r * b3i + w3i * b3r;
                x1[0] = b1r + tr, x1[1] = b1i + ti, x3[0] = b1r - tr, x3[1] = b1i - ti;
            }
        }
    }
}

// Z is the transform of z(m) = x(2m) + i x(2m + 1). With E and O the spectra
// of the even and odd samples, X(k) = E(k) + W^k O(k) and
// X(N/2 - k) = conj(E(k) - W^k O(k)), W = exp(-2 pi i / N).
void PFftRiscAlgorithm::forwardKernel(float* data) const {
    const int32 count = size / 2;
    bitReversePermute(data, count, 2);
    complexStages(data, -1);
    const float z0r = data[0], z0i = data[1];
    data[0] = z0r + z0i;
    data[1] = z0r - z0i;
    for (int32 k = 1; k <= count / 2; ++k) {
        float* zk = data + 2 * k;
        float* zm = data + 2 * (count - k);
        const float er = 0.5f * (zk[0] + zm[0]), ei = 0.5f * (zk[1] - zm[1]);
        const float orr = 0.5f * (zk[1] + zm[1]), oi = -0.5f * (zk[0] - zm[0]);
        float c, s;
        cosineAndSine(k, c, s);
        const float wor = c * orr + s * oi, woi = c * oi - s * orr;
        if (zk != zm) {
            zm[0] = er - wor;
            zm[1] = -(ei - woi);
        }
        zk[0] = er + wor;
        zk[1] = ei + woi;
    }
}

// The steps of the forward kernel undone, with the 1/N scaling folded into
// the rebuilt half-length spectrum.
void PFftRiscAlgorithm::inverseKernel(float* data) const {
    const int32 count = size / 2;
    const float scale = 1.0f / float(size);
    const float x0 = data[0], xn = data[1];
    data[0] = (x0 + xn) * scale;
    data[1] = (x0 - xn) * scale;
    for (int32 k = 1; k <= count / 2; ++k) {
        float* xk = data + 2 * k;
        float* xm = data + 2 * (count - k);
        const float er = xk[0] + xm[0], ei = xk[1] - xm[1];
        const float dr = xk[0] - xm[0], di = xk[1] + xm[1];
        float c, s;
        cosineAndSine(k, c, s);
        const float orr = c * dr - s * di, oi = c * di + s * dr;
        if (xk != xm) {
            xm[0] = (er + oi) * scale;
            xm[1] = (orr - ei) * scale;
        }
        xk[0] = (er - oi) * scale;
        xk[1] = (ei + orr) * scale;
    }
    bitReversePermute(data, count, 2);
    complexStages(data, 1);
}
