// Signals and block-wise drivers shared by the sample-rate converter tests.
#pragma once

#include "audiofiles/alsamplerateconverter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace resamplertest {

// Interleaved frames of a sine per channel (channel c a quarter turn further).
inline std::vector<float> sine(int32 frames, int32 channels, double frequency, double rate, double amplitude = 0.5) {
    std::vector<float> samples(size_t(frames) * channels);
    for (int32 i = 0; i < frames; ++i)
        for (int32 c = 0; c < channels; ++c)
            samples[size_t(i) * channels + c] =
                float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate + c * std::numbers::pi / 2));
    return samples;
}

// Feeds the input in blocks of blockFrames (the last one flushing when asked)
// and answers the concatenated output. Each call gets an output buffer of
// exactly the estimated size, so that a write past it shows under ASan.
template <typename Sample, typename Convert>
std::vector<Sample> convertInBlocks(const std::vector<Sample>& input, int32 channels, int32 blockFrames, bool flush,
                                    double sourceRate, double destinationRate, int32 quality, Convert convert) {
    std::vector<Sample> output;
    const int32 frames = int32(input.size() / channels);
    for (int32 start = 0; start < frames || (flush && start == frames && frames == 0); start += blockFrames) {
        const int32 count = std::min(blockFrames, frames - start);
        const bool last = start + count >= frames;
        const int32 room = ALSampleRateConverter::estimateOutputFrames(count, sourceRate, destinationRate, quality);
        std::vector<Sample> block(size_t(std::max(room, 0)) * channels);
        const int32 produced = convert(input.data() + size_t(start) * channels, block.data(), count, flush && last);
        if (produced > room) return {};  // the caller's check reports the overrun as an empty result
        output.insert(output.end(), block.begin(), block.begin() + size_t(produced) * channels);
        if (count == 0) break;
    }
    return output;
}

inline std::vector<float> convertFloatInBlocks(ALSampleRateConverter& converter, const std::vector<float>& input,
                                               int32 channels, int32 blockFrames, bool flush) {
    return convertInBlocks(input, channels, blockFrames, flush, converter.sourceRate, converter.destinationRate,
                           converter.getQualityLevel(), [&](const float* in, float* out, int32 frames, bool last) {
                               return converter.convertFloat(in, out, frames, channels, last);
                           });
}

}  // namespace resamplertest
