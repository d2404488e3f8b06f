// ZozChannelSplitterGeneric: each output is written in one pass, a ramped run
// and then a steady run. Outputs that are the source itself are written last,
// so every other output still reads the untouched source.
#include "curves/optimised/zozchannelsplittergeneric.h"

#include <cmath>
#include <cstring>

namespace {

struct Block {
    int32_t count;
    int32_t rampLength;  // clamped to 0...count
};

Block blockOf(int32_t count, int32_t rampLength) {
    if (count < 0) count = 0;
    if (rampLength < 0) rampLength = 0;
    return {count, rampLength < count ? rampLength : count};
}

void writeScaled(const Block& block, const float* src, float* out, float gain, float step, bool ramping) {
    int32_t i = 0;
    if (ramping) {
        for (; i < block.rampLength; ++i) {
            gain += step;
            out[i] = gain * src[i];
        }
    }
    for (; i < block.count; ++i) out[i] = gain * src[i];
}

bool anyStep(const float* steps, int32_t dstCount) {
    for (int32_t k = 0; k < dstCount; ++k)
        if (steps[k] != 0.0f) return true;
    return false;
}

// Writes the destinations that are (aliased) or are not (!aliased) the source.
void writeDestinations(const Block& block, const float* src, float* const* dsts, const float* gains,
                       const float* steps, int32_t dstCount, bool aliased) {
    const bool ramping = block.rampLength > 0 && anyStep(steps, dstCount);
    for (int32_t k = 0; k < dstCount; ++k)
        if ((dsts[k] == src) == aliased) writeScaled(block, src, dsts[k], gains[k], steps[k], ramping);
}

}  // namespace

void ZozChannelSplitterGeneric::release() { delete this; }

bool ZozChannelSplitterGeneric::split(int32_t count, int32_t rampLength, const float* src, float* const* dsts,
                                      float* gains, const float* steps, int32_t dstCount) {
    const Block block = blockOf(count, rampLength);
    writeDestinations(block, src, dsts, gains, steps, dstCount, false);
    writeDestinations(block, src, dsts, gains, steps, dstCount, true);
    return true;
}

bool ZozChannelSplitterGeneric::splitAndCopy(int32_t count, int32_t rampLength, const float* src, float* dst,
                                             float* const* dsts, float* gains, const float* steps,
                                             int32_t dstCount, float gain, float step) {
    const Block block = blockOf(count, rampLength);
    const bool ramping = step != 0.0f;
    writeDestinations(block, src, dsts, gains, steps, dstCount, false);
    if (dst != src) writeScaled(block, src, dst, gain, step, ramping);
    writeDestinations(block, src, dsts, gains, steps, dstCount, true);
    if (dst == src) writeScaled(block, src, dst, gain, step, ramping);
    return true;
}

bool ZozChannelSplitterGeneric::splitAndCopyWithPeak(int32_t count, int32_t rampLength, const float* src,
                                                     float* dst, float* const* dsts, float* gains,
                                                     const float* steps, int32_t dstCount, float* peak) {
    const Block block = blockOf(count, rampLength);
    float maximum = *peak;
    for (int32_t i = 0; i < block.count; ++i) {
        const float magnitude = std::fabs(src[i]);
        if (magnitude > maximum) maximum = magnitude;
    }
    *peak = maximum;
    writeDestinations(block, src, dsts, gains, steps, dstCount, false);
    if (dst != src && block.count > 0) std::memcpy(dst, src, size_t(block.count) * sizeof(float));
    writeDestinations(block, src, dsts, gains, steps, dstCount, true);
    return true;
}
