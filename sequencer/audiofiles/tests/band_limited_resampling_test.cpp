#include "audiofiles/alsamplerateconverter.h"
#include "resamplertestsignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

using resamplertest::convertFloatInBlocks;
using resamplertest::sine;

TEST(BandLimitedResampling, FirstBlockHoldsBackTheHalfLength) {
    const std::vector<float> input = sine(1000, 1, 440, 44100);
    ALSampleRateConverter converter(1, 44100, 48000, 3);
    std::vector<float> output(2000);
    // Output frame k lies at input time k * 0.91875; those before frame 936 come out.
    EXPECT_EQ(converter.convertFloat(input.data(), output.data(), 1000, 1, false), 1019);

    ALSampleRateConverter shortStart(1, 44100, 48000, 3);
    EXPECT_EQ(shortStart.convertFloat(input.data(), output.data(), 63, 1, false), 0);
    EXPECT_EQ(shortStart.getFramesIn(), 63);
}

// Split into any blocks, held-back frames included, the stream is the same.
TEST(BandLimitedResampling, OutputDoesNotDependOnTheBlockSizes) {
    const double destinations[] = {48000, 44100, 40530, 17640};
    for (int32 channels : {1, 2, 3}) {
        const std::vector<float> input = sine(9000, channels, 1234.5, 44100);
        for (double destination : destinations) {
            ALSampleRateConverter whole(channels, 44100, destination, 3);
            const std::vector<float> expected = convertFloatInBlocks(whole, input, channels, 9000, true);
            ASSERT_FALSE(expected.empty());
            for (int32 block : {1, 7, 63, 4096}) {
                ALSampleRateConverter split(channels, 44100, destination, 3);
                EXPECT_EQ(convertFloatInBlocks(split, input, channels, block, true), expected)
                    << channels << " channels, " << destination << " Hz, blocks of " << block;
            }
        }
    }
}

TEST(BandLimitedResampling, LargeBlockGrowsTheCapacityAndKeepsTheStream) {
    const std::vector<float> input = sine(75000, 2, 1000, 44100);
    ALSampleRateConverter small(2, 44100, 48000, 3);
    const std::vector<float> expected = convertFloatInBlocks(small, input, 2, 4096, true);
    EXPECT_EQ(small.getCapacity(), 65536);

    ALSampleRateConverter large(2, 44100, 48000, 3);
    EXPECT_EQ(convertFloatInBlocks(large, input, 2, 70000, true), expected);
    EXPECT_EQ(large.getCapacity(), 71024);
}

TEST(BandLimitedResampling, FlushTrimsTheStreamToItsInputLength) {
    struct Case {
        double source, destination;
        int32 frames, block, level;
        int64 expected;
    } cases[] = {
        {44100, 48000, 10000, 10000, 3, 10884},  // 10884.35
        {44100, 48000, 10000, 333, 1, 10884},
        {48000, 44100, 10000, 10000, 3, 9187},   // 9187.5
        {48000, 44100, 10000, 1000, 2, 9187},
        {44100, 44100, 50, 50, 3, 50},
        {44100, 96000, 10, 10, 3, 21},
    };
    for (const Case& c : cases) {
        ALSampleRateConverter converter(1, c.source, c.destination, 3);
        converter.setQualityLevel(c.level);
        const std::vector<float> input = sine(c.frames, 1, 500, c.source);
        EXPECT_EQ(int64(convertFloatInBlocks(converter, input, 1, c.block, true).size()), c.expected)
            << c.source << " -> " << c.destination << " in blocks of " << c.block;
    }
}

TEST(BandLimitedResampling, EqualRatesPassTheSignalWithoutDelay) {
    const std::vector<float> input = sine(3000, 2, 3000, 44100);
    ALSampleRateConverter converter(2, 44100, 44100, 3);
    const std::vector<float> output = convertFloatInBlocks(converter, input, 2, 512, true);
    ASSERT_EQ(output.size(), input.size());
    for (size_t i = 0; i < input.size(); ++i) ASSERT_NEAR(output[i], input[i], 2e-6) << i;
}

TEST(BandLimitedResampling, SixteenBitSumsRoundHalfAwayFromZeroAndClip) {
    const std::pair<float, int16> cases[] = {
        {32767.6f, 32767}, {-0.5f, -1}, {0.49f, 0}, {0.5f, 1}, {-1.49f, -1}, {40000.f, 32767},
        {-32768.4f, -32768}, {-40000.f, -32768}, {1e30f, 32767},
    };
    for (const auto& [sum, expected] : cases) EXPECT_EQ(ALSampleRateConverter::toInt16Sample(sum), expected) << sum;

    // A constant passes unchanged; a full-scale square overshoots and clips.
    ALSampleRateConverter converter(1, 44100, 48000, 3);
    std::vector<int16> input(4000, 1000);
    std::vector<int16> output(5000);
    const int32 produced = converter.convertInt16(input.data(), output.data(), 4000, 1, true);
    ASSERT_EQ(produced, 4353);
    for (int32 i = 0; i < produced; ++i) ASSERT_EQ(output[i], 1000) << i;

    for (size_t i = 0; i < input.size(); ++i) input[i] = (i / 50) % 2 ? 32767 : -32768;
    converter.reset();
    converter.convertInt16(input.data(), output.data(), 4000, 1, true);
    EXPECT_EQ(*std::max_element(output.begin(), output.begin() + produced), 32767);
    EXPECT_EQ(*std::min_element(output.begin(), output.begin() + produced), -32768);
}

// ---- quality -------------------------------------------------------------------

std::vector<std::complex<double>> spectrum(const std::vector<float>& samples, size_t start, size_t size) {
    std::vector<std::complex<double>> bins(size);
    for (size_t i = 0; i < size; ++i) bins[i] = samples[start + i];
    for (size_t i = 1, j = 0; i < size; ++i) {
        size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(bins[i], bins[j]);
    }
    for (size_t length = 2; length <= size; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / double(length));
        for (size_t i = 0; i < size; i += length) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < length / 2; ++k, w *= step) {
                const std::complex<double> even = bins[i + k];
                const std::complex<double> odd = bins[i + k + length / 2] * w;
                bins[i + k] = even + odd;
                bins[i + k + length / 2] = even - odd;
            }
        }
    }
    return bins;
}

// A tone whole-numbered in the analysed window of the output (bin 341 of
// 16384 at 48 kHz, 999 Hz) needs no window: every other bin is error.
TEST(BandLimitedResampling, ToneComesOutWithoutSpursAboveMinus110Decibels) {
    constexpr size_t kWindow = 16384;
    constexpr size_t kToneBin = 341;
    const double tone = 48000.0 * kToneBin / kWindow;
    const std::vector<float> input = sine(44100, 1, tone, 44100, 0.9);
    ALSampleRateConverter converter(1, 44100, 48000, 3);
    const std::vector<float> output = convertFloatInBlocks(converter, input, 1, 4096, true);
    ASSERT_GE(output.size(), 4000 + kWindow);
    const auto bins = spectrum(output, 4000, kWindow);
    double strongestSpur = 0;
    for (size_t k = 0; k <= kWindow / 2; ++k)
        if (k != kToneBin) strongestSpur = std::max(strongestSpur, std::abs(bins[k]));
    const double decibels = 20.0 * std::log10(strongestSpur / std::abs(bins[kToneBin]));
    EXPECT_LT(decibels, -110.0);  // measured: -119.9
}

}  // namespace
