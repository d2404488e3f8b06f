#include "curves/mwindowfilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

CM_DEFINE_CLASS(MWindowFilter)

namespace {

double windowValue(uint32 type, uint32 n, uint32 length) {
    const double last = double(length - 1);
    const double w = 2 * std::numbers::pi / last;
    switch (type) {
        case MWindowFilter::kHamming: return 0.54 - 0.46 * std::cos(n * w);
        case MWindowFilter::kHann: return 0.5 - 0.5 * std::cos(n * w);
        case MWindowFilter::kTriangular: return 1 - std::fabs(n - last / 2) / (last / 2);
        case MWindowFilter::kBlackman: return 0.42 - 0.5 * std::cos(n * w) + 0.08 * std::cos(2 * n * w);
        case MWindowFilter::kBlackmanHarris:
            return 0.35875 - 0.48829 * std::cos(n * w) + 0.14128 * std::cos(2 * n * w) - 0.01168 * std::cos(3 * n * w);
        default: return 1;
    }
}

}  // namespace

MWindowFilter::MWindowFilter() {
    rebuild(2048);
}

MWindowFilter::MWindowFilter(uint32 type, uint32 length) : windowType(type <= kBlackmanHarris ? type : kRectangular) {
    rebuild(std::clamp(length, 1u, kMaxLength));
}

bool MWindowFilter::rebuild(uint32 length) {
    if (length == 0 || length > kMaxLength) return false;
    window.resize(length);
    if (length == 1) {
        // Every cosine window divides by N - 1; a single point passes unchanged.
        window[0] = 1;
        return true;
    }
    for (uint32 n = 0; n < length; ++n) window[n] = windowValue(windowType, n, length);
    return true;
}

bool MWindowFilter::setWindowType(uint32 type) {
    if (type == windowType || type > kBlackmanHarris) return false;
    windowType = type;
    return rebuild(uint32(window.size()));
}

bool MWindowFilter::apply(const float* in, float* out, int32 n) {
    if (n <= 0 || uint32(n) > kMaxLength) return false;
    if (uint32(n) != window.size()) rebuild(uint32(n));
    for (int32 i = 0; i < n; ++i) out[i] = float(window[size_t(i)]) * in[i];
    return true;
}
