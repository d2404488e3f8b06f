#include "audiofiles/alsamplerateconverter.h"
#include "resamplertestsignals.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using resamplertest::convertFloatInBlocks;

std::vector<float> ramp(int32 frames, float start = 0.f) {
    std::vector<float> values(static_cast<size_t>(frames));
    std::iota(values.begin(), values.end(), start);
    return values;
}

TEST(LinearResampling, RatioOneDropsTheFirstFrameThenCopies) {
    ALSampleRateConverter converter(1, 48000, 48000, 0);
    const std::vector<float> output = convertFloatInBlocks(converter, ramp(10, 1.f), 1, 10, false);
    EXPECT_EQ(output, (std::vector<float>{2, 3, 4, 5, 6, 7, 8, 9}));
    // The last frame waited for its successor; the next block goes on from it.
    EXPECT_EQ(convertFloatInBlocks(converter, ramp(3, 11.f), 1, 3, false), (std::vector<float>{10, 11, 12}));
    EXPECT_EQ(converter.getFramesIn(), 13);
    EXPECT_EQ(converter.getFramesOut(), 11);
}

TEST(LinearResampling, RatioBelowOneStartsWithTheFirstFrame) {
    ALSampleRateConverter converter(1, 24000, 48000, 0);
    EXPECT_EQ(convertFloatInBlocks(converter, ramp(4, 2.f), 1, 4, false),
              (std::vector<float>{2, 2.5f, 3, 3.5f, 4, 4.5f}));
    // The pair across the boundary: between 5 (last) and the next block's first frame.
    EXPECT_EQ(convertFloatInBlocks(converter, ramp(2, 6.f), 1, 2, false), (std::vector<float>{5, 5.5f, 6, 6.5f}));
}

TEST(LinearResampling, RatioTwoTakesEverySecondFrameAcrossBlocks) {
    ALSampleRateConverter converter(1, 96000, 48000, 0);
    EXPECT_EQ(convertFloatInBlocks(converter, ramp(10), 1, 10, false), (std::vector<float>{1, 3, 5, 7}));
    // Frame 9 waited for its successor: the next output straddles the boundary.
    EXPECT_EQ(convertFloatInBlocks(converter, ramp(5, 10.f), 1, 5, false), (std::vector<float>{9, 11, 13}));
}

// The linear output does not depend on how the input is split, in each of
// the three ratio rows, for one, two and many channels.
TEST(LinearResampling, OutputDoesNotDependOnTheBlockSizes) {
    const double destinations[] = {48000, 40530, 17640};  // ratios 0.91875, 1.088, 2.5
    for (int32 channels : {1, 2, 5}) {
        const std::vector<float> input = resamplertest::sine(20000, channels, 997.0, 44100);
        for (double destination : destinations) {
            ALSampleRateConverter whole(channels, 44100, destination, 0);
            const std::vector<float> expected = convertFloatInBlocks(whole, input, channels, 20000, false);
            ASSERT_FALSE(expected.empty());
            for (int32 block : {1, 7, 4096}) {
                ALSampleRateConverter split(channels, 44100, destination, 0);
                EXPECT_EQ(convertFloatInBlocks(split, input, channels, block, false), expected)
                    << channels << " channels, " << destination << " Hz, blocks of " << block;
            }
        }
    }
}

TEST(LinearResampling, IntegerSamplesAreTruncatedTowardZero) {
    ALSampleRateConverter converter(2, 24000, 48000, 0);
    const std::vector<int16> input16 = {0, 0, 3, -3, 32767, -32768};
    std::vector<int16> output16(16);
    ASSERT_EQ(converter.convertInt16(input16.data(), output16.data(), 3, 2, false), 4);
    EXPECT_EQ(std::vector<int16>(output16.begin(), output16.begin() + 8),
              (std::vector<int16>{0, 0, 1, -1, 3, -3, 16385, -16385}));

    ALSampleRateConverter converter8(1, 24000, 48000, 3);  // always linear
    const std::vector<int8> input8 = {-128, 127, 0};
    std::vector<int8> output8(8);
    ASSERT_EQ(converter8.convertInt8(input8.data(), output8.data(), 3, 1), 4);
    EXPECT_EQ(std::vector<int8>(output8.begin(), output8.begin() + 4), (std::vector<int8>{-128, 0, 127, 63}));
}

TEST(LinearResampling, ResetStartsANewStream) {
    ALSampleRateConverter converter(1, 96000, 48000, 0);
    convertFloatInBlocks(converter, ramp(7), 1, 7, false);
    converter.reset();
    EXPECT_EQ(converter.getFramesIn(), 0);
    EXPECT_EQ(convertFloatInBlocks(converter, ramp(6, 100.f), 1, 6, false), (std::vector<float>{101, 103}));
}

}  // namespace
