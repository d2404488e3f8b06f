#include "audiofiles/alsamplerateconverter.h"
#include "resamplertestsignals.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SampleRateRatio, BandLimitedFilterFollowsTheRatio) {
    struct Case {
        double source, destination;
        int32 zeroCrossingAfter;  // the kernel's first zero lies between this table entry and the next
    } cases[] = {
        {44100, 48000, 511},  // cut-off 0.5: zero at entry 512
        {48000, 44100, 557},  // cut-off 0.459375: zero at 512 / 0.91875 = 557.3
    };
    for (const Case& c : cases) {
        ALSampleRateConverter converter(2, c.source, c.destination, 1);
        EXPECT_EQ(converter.getQualityLevel(), 3);
        EXPECT_EQ(converter.getHalfLength(), 64);
        const auto table = converter.getFilterTable();
        ASSERT_EQ(table.size(), 32769u);
        EXPECT_GT(table[c.zeroCrossingAfter - 1], 0.f);
        EXPECT_GE(table[c.zeroCrossingAfter], -1e-6f);
        EXPECT_LE(table[c.zeroCrossingAfter + 1], 1e-6f);
        EXPECT_LT(table[c.zeroCrossingAfter + 2], 0.f);
    }
}

TEST(SampleRateRatio, TapsAtWholeFramesSumToOne) {
    ALSampleRateConverter converter(1, 48000, 44100, 3);
    const auto table = converter.getFilterTable();
    double sum = table[0];
    for (size_t i = 512; i < table.size(); i += 512) sum += 2.0 * table[i];
    EXPECT_NEAR(sum, 1.0, 1e-5);
}

TEST(SampleRateRatio, DisabledRatiosRefuseEveryBlock) {
    struct Case {
        double source, destination;
        int32 channels, quality;
    } cases[] = {
        {101 * 441.0, 441, 2, 0},   // ratio 101
        {101 * 441.0, 441, 2, 1},
        {441, 101 * 441.0, 2, 0},   // ratio below 0.01
        {0, 48000, 2, 0},
        {44100, 0, 2, 1},
        {44100, 48000, 0, 0},       // no channels
        {44100, 48000, -1, 1},
    };
    const std::vector<float> input(200, 0.25f);
    const std::vector<int16> input16(200, 100);
    const std::vector<int8> input8(200, 10);
    std::vector<float> output(2000);
    std::vector<int16> output16(2000);
    std::vector<int8> output8(2000);
    for (const Case& c : cases) {
        ALSampleRateConverter converter(c.channels, c.source, c.destination, c.quality);
        EXPECT_EQ(converter.getRatio(), 0.0);
        EXPECT_EQ(converter.convertFloat(input.data(), output.data(), 50, c.channels, true), 0);
        EXPECT_EQ(converter.convertInt16(input16.data(), output16.data(), 50, c.channels, false), 0);
        EXPECT_EQ(converter.convertInt8(input8.data(), output8.data(), 50, c.channels), 0);
    }
}

TEST(SampleRateRatio, ChannelsMustMatchTheConfiguredCount) {
    const std::vector<float> input(400, 0.25f);
    std::vector<float> output(1000);
    const std::vector<int16> input16(400, 100);
    std::vector<int16> output16(1000);
    for (int32 quality : {0, 3}) {
        ALSampleRateConverter converter(2, 44100, 48000, quality);
        EXPECT_EQ(converter.convertFloat(input.data(), output.data(), 100, 1, false), 0);
        EXPECT_EQ(converter.convertFloat(input.data(), output.data(), 100, 4, false), 0);
        EXPECT_EQ(converter.convertInt16(input16.data(), output16.data(), 100, 3, false), 0);
        EXPECT_GT(converter.convertFloat(input.data(), output.data(), 100, 2, false), 0);
    }
    // The linear integer routines take one or two channels only.
    ALSampleRateConverter linear(3, 44100, 48000, 0);
    EXPECT_EQ(linear.convertInt16(input16.data(), output16.data(), 100, 3, false), 0);
    ALSampleRateConverter bandLimited(3, 44100, 48000, 3);
    EXPECT_GT(bandLimited.convertInt16(input16.data(), output16.data(), 100, 3, true), 0);
}

TEST(SampleRateRatio, RatesCanChangeWhileTheStreamRuns) {
    ALSampleRateConverter converter(1, 44100, 48000, 3);
    converter.sourceRate = 96000;
    converter.updateRatio();
    EXPECT_DOUBLE_EQ(converter.getRatio(), 2.0);
    // Cut-off 0.25: the kernel's first zero moves to entry 1024.
    const auto table = converter.getFilterTable();
    EXPECT_GT(table[1020], 0.f);
    EXPECT_LT(table[1028], 0.f);
}

TEST(SampleRateRatio, QualityLevelsAboveThreeAreTakenAsThree) {
    ALSampleRateConverter converter(2, 44100, 48000, 0);
    const int32 levels[][2] = {{0, 16}, {1, 16}, {2, 32}, {3, 64}, {4, 64}, {30, 64}};
    for (const auto& level : levels) {
        converter.setQualityLevel(level[0]);
        EXPECT_EQ(converter.getHalfLength(), level[1]) << level[0];
        EXPECT_LE(converter.getQualityLevel(), 3);
    }
    converter.setQualityLevel(-2);
    EXPECT_EQ(converter.getQualityLevel(), 0);
    EXPECT_TRUE(converter.getFilterTable().empty());
}

TEST(SampleRateRatio, EstimatesAndScaling) {
    EXPECT_EQ(ALSampleRateConverter::estimateOutputFrames(1000, 44100, 48000, 0), 1099);  // 1010 * 48/44.1
    EXPECT_EQ(ALSampleRateConverter::estimateOutputFrames(1000, 44100, 48000, 3), 1178);  // 1064 * 48/44.1 + 20
    EXPECT_EQ(ALSampleRateConverter::estimateOutputFrames(1000, 48000, 44100, 1), 997);   // 1064 * 44.1/48 + 20
    EXPECT_EQ(ALSampleRateConverter::estimateOutputFrames(0, 44100, 48000, 0), 10);
    EXPECT_EQ(ALSampleRateConverter::estimateOutputFrames(1000, 0, 48000, 0), 0);
    // Above a ratio of 10 the headroom is one output frame.
    EXPECT_EQ(ALSampleRateConverter::estimateOutputFrames(1, 4800000, 96000, 0), 1);
    EXPECT_EQ(ALSampleRateConverter::estimateOutputFrames(2147483000, 1000, 96000, 0), 2147483647);

    EXPECT_EQ(ALSampleRateConverter::scaleFrameCount(1000, 48000, 44100), 1088);
    EXPECT_EQ(ALSampleRateConverter::scaleFrameCount(1000, 44100, 48000), 918);
    EXPECT_EQ(ALSampleRateConverter::scaleFrameCount(1000, 48000, 0), 0);
}

// Every call gets exactly the estimated room (ASan watches the end of it):
// band-limited at a level above 3, flushing included, and linear at ratios
// above 10 in blocks of one frame.
TEST(SampleRateRatio, OutputNeverExceedsTheEstimate) {
    struct Case {
        double source, destination;
        int32 quality, block;
    } cases[] = {
        {44100, 48000, 4, 1},   {44100, 48000, 4, 100}, {48000, 44100, 4, 3}, {8000, 192000, 4, 17},
        {192000, 8000, 4, 5},   {480000, 9600, 0, 1},   {480000, 9600, 0, 3}, {8000, 192000, 0, 1},
        {44100, 48000, 0, 7},   {96000, 48000, 0, 1},
    };
    const std::vector<float> input = resamplertest::sine(3000, 2, 700, 44100);
    for (const Case& c : cases) {
        ALSampleRateConverter converter(2, c.source, c.destination, 0);
        converter.setQualityLevel(c.quality);
        const std::vector<float> output = resamplertest::convertFloatInBlocks(converter, input, 2, c.block, true);
        EXPECT_FALSE(output.empty()) << c.source << " -> " << c.destination << ", quality " << c.quality;
    }
}

}  // namespace
