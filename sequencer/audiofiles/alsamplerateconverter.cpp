// ALSampleRateConverter: ratio rules, the Kaiser-windowed sinc table, the
// band-limited routine (one per sample type, any channel count) and the three
// linear rows (by ratio below 1, below 2, and 2 or more).
#include "audiofiles/alsamplerateconverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <numbers>
#include <type_traits>

namespace {

constexpr double kLowestRatio = 0.01;
constexpr double kHighestRatio = 100.0;
constexpr int32 kLinearHeadroomFrames = 10;
constexpr int32 kBandLimitedHeadroomFrames = 64;  // the half length of the highest level
constexpr double kBandLimitedExtraFrames = 20.0;
constexpr int32 kMaxHalfLength =
    ALSampleRateConverter::kLinearHalfLength << (ALSampleRateConverter::kHighestQualityLevel - 1);
// The largest block whose history stride still fits an int32.
constexpr int32 kLargestBlock =
    std::numeric_limits<int32>::max() - ALSampleRateConverter::kCapacityHeadroom - 3 * kMaxHalfLength;

std::unique_ptr<float[]> allocateFloats(size_t count) {
    return std::unique_ptr<float[]>(new (std::nothrow) float[count]);
}

// Zeroth-order modified Bessel function by its power series.
double besselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    const double half = x / 2.0;
    for (int32 k = 1;; ++k) {
        const double factor = half / k;
        term *= factor * factor;
        sum += term;
        if (term < sum * 1e-21) return sum;
    }
}

int64 toInt64Frames(double frames) {
    if (!(frames > 0.0)) return 0;
    if (frames >= 9.2233720368547748e18) return std::numeric_limits<int64>::max();
    return int64(frames);
}

template <typename Sample>
float toFloat(Sample sample) {
    return float(sample);
}

// Linear results: float as float, integers truncated toward zero.
template <typename Sample>
Sample storeLinear(double value) {
    if constexpr (std::is_floating_point_v<Sample>) {
        return Sample(value);
    } else {
        constexpr double low = std::numeric_limits<Sample>::min();
        constexpr double high = std::numeric_limits<Sample>::max();
        return Sample(std::clamp(value, low, high));
    }
}

template <typename Sample>
Sample storeBandLimited(float sum) {
    if constexpr (std::is_floating_point_v<Sample>)
        return sum;
    else
        return ALSampleRateConverter::toInt16Sample(sum);
}

// Dot product over a multiple of eight with eight partial sums, which the
// compiler keeps in vector registers.
float dot(const float* coefficients, const float* samples, int32 count) {
    float sums[8] = {};
    for (int32 k = 0; k < count; k += 8)
        for (int32 lane = 0; lane < 8; ++lane) sums[lane] += coefficients[k + lane] * samples[k + lane];
    return ((sums[0] + sums[4]) + (sums[1] + sums[5])) + ((sums[2] + sums[6]) + (sums[3] + sums[7]));
}

}  // namespace

ALSampleRateConverter::ALSampleRateConverter(int32 channels, double sourceRate, double destinationRate, int32 quality)
    : sourceRate(sourceRate), destinationRate(destinationRate) {
    updateRatio();
    setChannelCount(channels);
    setQualityLevel(quality <= 0 ? quality : kHighestQualityLevel);
}

ALSampleRateConverter::~ALSampleRateConverter() = default;

void ALSampleRateConverter::updateRatio() {
    if (sourceRate == 0.0 || destinationRate == 0.0) {
        ratio = 0.0;
        return;
    }
    double newRatio = sourceRate / destinationRate;
    if (!(newRatio >= kLowestRatio && newRatio <= kHighestRatio)) newRatio = 0.0;
    const bool unchanged = newRatio == ratio;
    ratio = newRatio;
    if (ratio == 0.0 || !isBandLimited() || unchanged) return;
    phaseStep = kPhasesPerSample * ratio;
    designFilter(cutoff());
}

void ALSampleRateConverter::setQualityLevel(int32 level) {
    qualityLevel = std::clamp(level, 0, kHighestQualityLevel);
    if (isBandLimited()) {
        halfLength = kLinearHalfLength << (qualityLevel - 1);
        discardHistories();
        allocateHistories(capacity);
        phaseStep = kPhasesPerSample * ratio;
        designFilter(cutoff());
    } else {
        halfLength = kLinearHalfLength;
        discardHistories();
        discardFilter();
    }
    reset();
}

void ALSampleRateConverter::setChannelCount(int32 channels) {
    if (channels != channelCount) {
        channelCount = channels;
        lastFrame = channels >= 1 ? allocateFloats(size_t(channels)) : nullptr;
        if (isBandLimited()) {
            discardHistories();
            allocateHistories(capacity);
        }
    }
    reset();
}

void ALSampleRateConverter::reset() {
    if (lastFrame)
        std::fill_n(lastFrame.get(), channelCount, 0.f);
    else
        ratio = 0.0;
    straddle = false;
    position = 1.0;
    framesIn = 0;
    framesOut = 0;
    if (isBandLimited()) {
        phase = 0.0;
        firstBlock = true;
        kept = 0;
    }
}

std::span<const float> ALSampleRateConverter::getFilterTable() const {
    return filterTable ? std::span<const float>(filterTable.get(), size_t(filterLength)) : std::span<const float>();
}

bool ALSampleRateConverter::accepts(int32 channels) const {
    return ratio != 0.0 && channels >= 1 && channels == channelCount;
}

double ALSampleRateConverter::cutoff() const { return ratio > 1.0 ? 0.5 / ratio : 0.5; }

void ALSampleRateConverter::designFilter(double cutoff) {
    const int32 wing = halfLength * kPhasesPerSample;
    discardFilter();
    filterTable = allocateFloats(size_t(wing) + 1);
    filterDeltas = allocateFloats(size_t(wing) + 1);
    phaseTaps = allocateFloats(size_t(kPhasesPerSample + 1) * 2 * size_t(halfLength));
    if (!filterTable || !filterDeltas || !phaseTaps) {
        discardFilter();
        ratio = 0.0;
        return;
    }
    filterLength = wing + 1;

    const double step = 2.0 * cutoff * std::numbers::pi / kPhasesPerSample;
    const double i0Beta = besselI0(kKaiserBeta);
    auto windowedSinc = [&](int32 i) {
        if (i == 0) return 1.0;
        const double x = i * step;
        const double t = double(i) / wing;
        return std::sin(x) / x * besselI0(kKaiserBeta * std::sqrt(1.0 - t * t)) / i0Beta;
    };
    // Unity gain at phase 0: the taps that meet whole input frames sum to 1.
    double sum = windowedSinc(0);
    for (int32 i = kPhasesPerSample; i <= wing; i += kPhasesPerSample) sum += 2.0 * windowedSinc(i);
    for (int32 i = 0; i <= wing; ++i) filterTable[i] = float(windowedSinc(i) / sum);
    for (int32 i = 0; i < wing; ++i) filterDeltas[i] = filterTable[i + 1] - filterTable[i];
    filterDeltas[wing] = -filterTable[wing];
    arrangeByPhase();
}

// The same taps phase by phase, so that the taps of one output frame lie side
// by side: for phase p (0 to 512) the entries p, p + 512, ... of the table,
// then those of the deltas.
void ALSampleRateConverter::arrangeByPhase() {
    for (int32 p = 0; p <= kPhasesPerSample; ++p) {
        float* taps = phaseTaps.get() + size_t(p) * 2 * halfLength;
        for (int32 k = 0; k < halfLength; ++k) {
            taps[k] = filterTable[p + kPhasesPerSample * k];
            taps[halfLength + k] = filterDeltas[p + kPhasesPerSample * k];
        }
    }
}

void ALSampleRateConverter::discardFilter() {
    filterTable.reset();
    filterDeltas.reset();
    phaseTaps.reset();
    filterLength = 0;
}

void ALSampleRateConverter::discardHistories() {
    histories.reset();
    kept = 0;
}

// Keeps the kept samples of each channel; false, with the histories as they
// were, when memory runs out.
bool ALSampleRateConverter::allocateHistories(int32 newCapacity) {
    if (channelCount < 1) {
        histories.reset();
        capacity = newCapacity;
        return true;
    }
    const size_t newStride = size_t(newCapacity) + 3 * size_t(halfLength);
    std::unique_ptr<float[]> grown = allocateFloats(size_t(channelCount) * newStride);
    if (!grown) return false;
    if (histories && kept > 0)
        for (int32 c = 0; c < channelCount; ++c)
            std::memcpy(grown.get() + size_t(c) * newStride, history(c), size_t(kept) * sizeof(float));
    histories = std::move(grown);
    capacity = newCapacity;
    return true;
}

int16 ALSampleRateConverter::toInt16Sample(float sum) {
    if (sum > 32767.0f) return 32767;
    if (sum < -32768.0f) return -32768;
    return int16(sum > 0.0f ? sum + 0.5f : sum - 0.5f);
}

int32 ALSampleRateConverter::estimateOutputFrames(int32 inputFrames, double sourceRate, double destinationRate,
                                                  int32 quality) {
    return int32(std::min<int64>(estimateOutputFrameCount(inputFrames, sourceRate, destinationRate, quality),
                                 std::numeric_limits<int32>::max()));
}

int64 ALSampleRateConverter::estimateOutputFrameCount(int64 inputFrames, double sourceRate, double destinationRate,
                                                      int32 quality) {
    if (!(sourceRate > 0.0) || !(destinationRate > 0.0)) return 0;
    const double scale = destinationRate / sourceRate;
    if (quality > 0)
        return toInt64Frames((double(inputFrames) + kBandLimitedHeadroomFrames) * scale + kBandLimitedExtraFrames);
    // Ten frames of headroom, and at least one output frame more than the
    // block alone gives: a linear block may finish the pair its predecessor
    // straddled, which matters once the ratio exceeds ten.
    const double headroom = std::max(double(kLinearHeadroomFrames), sourceRate / destinationRate);
    return toInt64Frames((double(inputFrames) + headroom) * scale);
}

int32 ALSampleRateConverter::scaleFrameCount(int32 frames, double a, double b) {
    if (b == 0.0) return 0;
    const double scaled = (a / b) * frames;
    if (!(scaled == scaled)) return 0;
    return int32(std::clamp(std::trunc(scaled), double(std::numeric_limits<int32>::min()),
                            double(std::numeric_limits<int32>::max())));
}

// ---- entry points --------------------------------------------------------------

int32 ALSampleRateConverter::convertFloat(const float* input, float* output, int32 frames, int32 channels, bool flush) {
    if (!accepts(channels) || !output || frames < 0) return 0;
    if (isBandLimited()) return convertBandLimited(input, output, frames, flush);
    return convertLinear(input, output, frames, channels);
}

int32 ALSampleRateConverter::convertInt16(const int16* input, int16* output, int32 frames, int32 channels, bool flush) {
    if (!accepts(channels) || !output || frames < 0) return 0;
    if (isBandLimited()) return convertBandLimited(input, output, frames, flush);
    return channels <= 2 ? convertLinear(input, output, frames, channels) : 0;
}

int32 ALSampleRateConverter::convertInt8(const int8* input, int8* output, int32 frames, int32 channels) {
    if (!accepts(channels) || !output || frames < 0 || channels > 2) return 0;
    return convertLinear(input, output, frames, channels);
}

// ---- band-limited mode ----------------------------------------------------------

template <typename Sample>
int32 ALSampleRateConverter::convertBandLimited(const Sample* input, Sample* output, int32 frames, bool flush) {
    if (!histories || !phaseTaps) return 0;
    if (!input) frames = 0;
    if (frames > capacity && (frames > kLargestBlock || !allocateHistories(frames + kCapacityHeadroom))) return 0;
    framesIn += frames;
    placeInput(input, frames, flush);
    return finishBlock(produceOutput(output), flush);
}

// De-interleaves the block behind the kept samples; a stream's first block
// is preceded by copies of its first frame, and a flushing block is followed
// by copies of its last.
template <typename Sample>
void ALSampleRateConverter::placeInput(const Sample* input, int32 frames, bool flush) {
    const int32 start = firstBlock ? halfLength : kept;
    for (int32 c = 0; c < channelCount; ++c) {
        float* samples = history(c);
        if (firstBlock) std::fill_n(samples, halfLength, frames > 0 ? toFloat(input[c]) : 0.f);
        for (int32 i = 0; i < frames; ++i) samples[start + i] = toFloat(input[size_t(i) * channelCount + c]);
        if (flush) {
            const float last = frames > 0 ? toFloat(input[size_t(frames - 1) * channelCount + c]) : 0.f;
            std::fill_n(samples + start + frames, halfLength, last);
        }
    }
    firstBlock = false;
    kept = start + frames + (flush ? halfLength : 0);
}

// Produces every output frame whose right wing has arrived, then keeps the
// window around the next centre for the following block.
template <typename Sample>
int32 ALSampleRateConverter::produceOutput(Sample* output) {
    const int32 wing = halfLength;
    const int32 end = kept;
    int32 centre = wing;
    auto advance = [&] {
        while (phase >= kPhasesPerSample && centre + wing < end) {
            phase -= kPhasesPerSample;
            ++centre;
        }
    };
    float left[kMaxHalfLength];
    float right[kMaxHalfLength];
    int32 produced = 0;
    advance();
    while (centre + wing < end) {
        // Coefficients in wing order outward from the centre; left[k] meets
        // centre - k, right[k] meets centre + 1 + k.
        const int32 i = int32(phase);
        const float f = float(phase - i);
        const double q = kPhasesPerSample - phase;
        const int32 j = int32(q);
        const float g = float(q - j);
        const float* leftTaps = phaseTaps.get() + size_t(i) * 2 * wing;
        const float* rightTaps = phaseTaps.get() + size_t(j) * 2 * wing;
        for (int32 k = 0; k < wing; ++k) left[wing - 1 - k] = leftTaps[k] + f * leftTaps[wing + k];
        for (int32 k = 0; k < wing; ++k) right[k] = rightTaps[k] + g * rightTaps[wing + k];
        Sample* frame = output + size_t(produced) * channelCount;
        for (int32 c = 0; c < channelCount; ++c) {
            const float* samples = history(c);
            const float sum = dot(left, samples + centre - wing + 1, wing) + dot(right, samples + centre + 1, wing);
            frame[c] = storeBandLimited<Sample>(sum);
        }
        ++produced;
        phase += phaseStep;
        advance();
    }
    const int32 keep = end - (centre - wing);
    for (int32 c = 0; c < channelCount; ++c) {
        float* samples = history(c);
        std::memmove(samples, samples + centre - wing, size_t(keep) * sizeof(float));
    }
    kept = keep;
    return produced;
}

// A flushing block trims the stream's total to the frames its input spans.
int32 ALSampleRateConverter::finishBlock(int32 produced, bool flush) {
    framesOut += produced;
    if (!flush) return produced;
    const int64 expected = int64(destinationRate / sourceRate * double(framesIn));
    if (framesOut > expected) produced = int32(std::max<int64>(0, produced - (framesOut - expected)));
    return produced;
}

// ---- linear mode ----------------------------------------------------------------

template <typename Sample>
int32 ALSampleRateConverter::convertLinear(const Sample* input, Sample* output, int32 frames, int32 channels) {
    if (!input || frames < 1) return 0;
    const int32 produced = channels == 1   ? linearRows<Sample, 1>(input, output, frames, channels)
                           : channels == 2 ? linearRows<Sample, 2>(input, output, frames, channels)
                                           : linearRows<Sample, 0>(input, output, frames, channels);
    framesIn += frames;
    framesOut += produced;
    return produced;
}

// Channels is the channel count when known at compile time, else 0.
template <typename Sample, int32 Channels>
int32 ALSampleRateConverter::linearRows(const Sample* input, Sample* output, int32 frames, int32 channelArgument) {
    const int32 channels = Channels > 0 ? Channels : channelArgument;
    const float* last = lastFrame.get();
    int32 produced = 0;
    // Between the previous block's last frame and this block's first.
    auto emitBoundary = [&](double f) {
        Sample* out = output + size_t(produced++) * channels;
        for (int32 c = 0; c < channels; ++c) out[c] = storeLinear<Sample>((1.0 - f) * last[c] + f * double(input[c]));
    };
    // Between frames k and k + 1 of this block.
    auto emitInner = [&](int32 k, double f) {
        const Sample* a = input + size_t(k) * channels;
        const Sample* b = a + channels;
        Sample* out = output + size_t(produced++) * channels;
        for (int32 c = 0; c < channels; ++c) out[c] = storeLinear<Sample>((1.0 - f) * double(a[c]) + f * double(b[c]));
    };

    double p = position;
    if (ratio < 1.0) {
        // p: fraction between the last frame and the next block's first.
        while (p < 1.0) {
            emitBoundary(p);
            p += ratio;
        }
        p -= 1.0;
        for (int32 k = 0; k < frames - 1; ++k) {
            while (p < 1.0) {
                emitInner(k, p);
                p += ratio;
            }
            p -= 1.0;
        }
    } else if (ratio < 2.0) {
        // p: fraction past frame k, where k = -1 is the previous block's last frame.
        int32 k = straddle ? -1 : 0;
        while (p >= 1.0) {
            p -= 1.0;
            ++k;
        }
        while (k < frames - 1) {
            if (k < 0)
                emitBoundary(p);
            else
                emitInner(k, p);
            ++k;
            p += ratio - 1.0;
            if (p >= 1.0) {
                p -= 1.0;
                ++k;
            }
        }
        straddle = k == frames - 1;
        if (!straddle) p += double(k - frames);
    } else {
        // p: time from this block's first frame; negative while the next output
        // lies between the previous block's last frame and this block's first.
        if (straddle && p < 0.0) {
            emitBoundary(1.0 + p);
            p += ratio;
        } else if (p < 0.0) {
            p = 0.0;  // no earlier frame to interpolate from
        }
        for (double i = std::floor(p); i < frames - 1; i = std::floor(p)) {
            emitInner(int32(i), p - i);
            p += ratio;
        }
        p -= frames;
        straddle = p < 0.0;
    }
    position = p;
    const Sample* lastInput = input + size_t(frames - 1) * channels;
    for (int32 c = 0; c < channels; ++c) lastFrame[c] = toFloat(lastInput[c]);
    return produced;
}
