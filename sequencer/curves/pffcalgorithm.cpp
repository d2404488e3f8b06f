#include "curves/pffcalgorithm.h"

#include <cmath>

namespace {

// In-place radix-2 transform of count complex values (interleaved floats),
// exp(sign 2 pi i jk/count), twiddles by the trigonometric recurrence.
void complexTransform(float* data, int32 count, double sign) {
    const int32 n = 2 * count;
    for (int32 span = 2; span < n; span *= 2) {
        const double theta = sign * (6.28318530717959 / span);
        const double halfSine = std::sin(0.5 * theta);
        const double cosineStep = -2.0 * halfSine * halfSine, sineStep = std::sin(theta);
        double wr = 1, wi = 0;
        for (int32 m = 0; m < span; m += 2) {
            const float fr = float(wr), fi = float(wi);
            for (int32 i = m; i < n; i += 2 * span) {
                const int32 j = i + span;
                const float tr = fr * data[j] - fi * data[j + 1];
                const float ti = fr * data[j + 1] + fi * data[j];
                data[j] = data[i] - tr;
                data[j + 1] = data[i + 1] - ti;
                data[i] += tr;
                data[i + 1] += ti;
            }
            const double previous = wr;
            wr += wr * cosineStep - wi * sineStep;
            wi += wi * cosineStep + previous * sineStep;
        }
    }
}

// Separates (forward) or joins (inverse) the spectra of the even and odd samples.
void separate(float* data, int32 n, bool forward) {
    const double theta = (forward ? 1.0 : -1.0) * 3.141592653589793 / double(n / 2);
    const float c1 = 0.5f, c2 = forward ? -0.5f : 0.5f;
    const double halfSine = std::sin(0.5 * theta);
    const double cosineStep = -2.0 * halfSine * halfSine, sineStep = std::sin(theta);
    double wr = 1.0 + cosineStep, wi = sineStep;
    for (int32 k = 1; k < n / 4; ++k) {
        const int32 i1 = 2 * k, i2 = i1 + 1, i3 = n - 2 * k, i4 = i3 + 1;
        const float h1r = c1 * (data[i1] + data[i3]), h1i = c1 * (data[i2] - data[i4]);
        const float h2r = -c2 * (data[i2] + data[i4]), h2i = c2 * (data[i1] - data[i3]);
        const float fr = float(wr), fi = float(wi);
        data[i1] = h1r + fr * h2r - fi * h2i;
        data[i2] = h1i + fr * h2i + fi * h2r;
        data[i3] = h1r - fr * h2r + fi * h2i;
        data[i4] = -h1i + fr * h2i + fi * h2r;
        const double previous = wr;
        wr += wr * cosineStep - wi * sineStep;
        wi += wi * cosineStep + previous * sineStep;
    }
}

}  // namespace

bool PFfcAlgorithm::transform(bool forward, float* input, float* output, int32 n) {
    if (input != output || !input || !isPowerOfTwoAtLeast(n, 2)) return false;
    float* data = input;
    if (forward) {
        bitReversePermute(data, n / 2, 2);
        complexTransform(data, n / 2, 1);
        separate(data, n, true);
        const float first = data[0];
        data[0] = first + data[1];
        data[1] = first - data[1];
        return true;
    }
    separate(data, n, false);
    const float first = data[0];
    data[0] = 0.5f * (first + data[1]);
    data[1] = 0.5f * (first - data[1]);
    bitReversePermute(data, n / 2, 2);
    complexTransform(data, n / 2, -1);
    const float scale = 2.0f / float(n);
    for (int32 i = 0; i < n; ++i) data[i] *= scale;
    return true;
}
