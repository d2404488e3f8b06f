// The channel splitter: ramps that increment before they multiply, the own
// output's gain or peak, and one rule for any number of destinations.
#include "curves/optimised/zozchannelsplittergeneric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

ZozChannelSplitterGeneric splitter;
constexpr float kGuard = -777.0f;

// Destination buffers with guard samples after the block.
struct Destinations {
    Destinations(int32_t count, int32_t n) : buffers(size_t(n), std::vector<float>(size_t(count) + 4, kGuard)) {
        for (auto& b : buffers) pointers.push_back(b.data());
    }
    std::vector<float> block(int32_t k, int32_t count) const {
        return std::vector<float>(buffers[size_t(k)].begin(), buffers[size_t(k)].begin() + count);
    }
    bool guardsIntact(int32_t count) const {
        for (const auto& b : buffers)
            for (size_t i = size_t(count); i < b.size(); ++i)
                if (b[i] != kGuard) return false;
        return true;
    }
    std::vector<std::vector<float>> buffers;
    std::vector<float*> pointers;
};

TEST(ZozChannelSplitter, WithoutDestinationsNothingIsWritten) {
    const float src[4] = {1, 1, 1, 1};
    EXPECT_TRUE(splitter.split(4, 2, src, nullptr, nullptr, nullptr, 0));
    float dst[4] = {9, 9, 9, 9};
    splitter.splitAndCopy(4, 4, src, dst, nullptr, nullptr, nullptr, 0, 0.0f, 0.25f);
    EXPECT_EQ(std::vector<float>(dst, dst + 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    splitter.splitAndCopy(4, 4, src, dst, nullptr, nullptr, nullptr, 0, 0.5f, 0.0f);
    EXPECT_EQ(std::vector<float>(dst, dst + 4), std::vector<float>(4, 0.5f));
}

struct RampCase {
    const char* what;
    int32_t count, rampLength;
    float gain, step;
    std::vector<float> expected;
};

TEST(ZozChannelSplitter, RampsIncrementBeforeTheyMultiply) {
    const RampCase cases[] = {
        {"down to zero", 4, 2, 1.0f, -0.5f, {0.5f, 0.0f, 0.0f, 0.0f}},
        {"no ramp", 4, 0, 0.5f, 0.25f, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"ramp beyond the block", 3, 10, 0.0f, 0.25f, {0.25f, 0.5f, 0.75f}},
        {"negative ramp", 2, -3, 2.0f, 1.0f, {2.0f, 2.0f}},
    };
    for (const RampCase& c : cases) {
        const std::vector<float> src(size_t(c.count), 1.0f);
        Destinations out(c.count, 1);
        float gains[] = {c.gain};
        const float steps[] = {c.step};
        splitter.split(c.count, c.rampLength, src.data(), out.pointers.data(), gains, steps, 1);
        EXPECT_EQ(out.block(0, c.count), c.expected) << c.what;
        EXPECT_TRUE(out.guardsIntact(c.count)) << c.what;
        EXPECT_EQ(gains[0], c.gain) << c.what;
    }
}

TEST(ZozChannelSplitter, StillDestinationsWhileTheOwnGainRamps) {
    const float src[4] = {1, 2, 3, 4};
    Destinations out(4, 2);
    float gains[] = {0.5f, -1.0f};
    const float steps[] = {0.0f, 0.0f};
    float dst[4];
    splitter.splitAndCopy(4, 2, src, dst, out.pointers.data(), gains, steps, 2, 1.0f, 1.0f);
    EXPECT_EQ(std::vector<float>(dst, dst + 4), (std::vector<float>{2, 6, 9, 12}));
    EXPECT_EQ(out.block(0, 4), (std::vector<float>{0.5f, 1, 1.5f, 2}));
    EXPECT_EQ(out.block(1, 4), (std::vector<float>{-1, -2, -3, -4}));
}

TEST(ZozChannelSplitter, CopyWithPeakPassesTheSourceAndRaisesThePeak) {
    const float src[2] = {0.25f, -0.75f};
    float dst[2] = {};
    float peak = 0.5f;
    splitter.splitAndCopyWithPeak(2, 0, src, dst, nullptr, nullptr, nullptr, 0, &peak);
    EXPECT_EQ(peak, 0.75f);
    EXPECT_EQ(std::vector<float>(dst, dst + 2), std::vector<float>(src, src + 2));

    const float withNaN[3] = {0.1f, std::numeric_limits<float>::quiet_NaN(), 0.2f};
    float kept = 0.0f;
    float out[3];
    splitter.splitAndCopyWithPeak(3, 0, withNaN, out, nullptr, nullptr, nullptr, 0, &kept);
    EXPECT_EQ(kept, 0.2f);
}

TEST(ZozChannelSplitter, ADestinationThatIsTheSourceLeavesTheOthersIntact) {
    std::vector<float> src = {1, 2, 3, 4};
    Destinations others(4, 2);
    float* dsts[] = {others.pointers[0], src.data(), others.pointers[1]};
    float gains[] = {2.0f, 3.0f, -1.0f};
    const float steps[] = {0.0f, 0.0f, 0.0f};
    float peak = 0.0f;
    float own[4];
    splitter.splitAndCopyWithPeak(4, 0, src.data(), own, dsts, gains, steps, 3, &peak);
    EXPECT_EQ(others.block(0, 4), (std::vector<float>{2, 4, 6, 8}));
    EXPECT_EQ(others.block(1, 4), (std::vector<float>{-1, -2, -3, -4}));
    EXPECT_EQ(std::vector<float>(own, own + 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(src, (std::vector<float>{3, 6, 9, 12}));
    EXPECT_EQ(peak, 4.0f);
}

// Eight and nine destinations follow the same rule: the gains array is only
// read, and every destination gets the same samples.
TEST(ZozChannelSplitter, NineDestinationsBehaveAsEight) {
    constexpr int32_t kCount = 16;
    std::vector<float> src(kCount);
    for (int32_t i = 0; i < kCount; ++i) src[size_t(i)] = std::sin(float(i));
    for (int32_t n : {8, 9}) {
        Destinations out(kCount, n);
        std::vector<float> gains(static_cast<size_t>(n)), steps(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) {
            gains[size_t(k)] = 0.1f * float(k);
            steps[size_t(k)] = 0.01f * float(k % 3) - 0.01f;
        }
        const std::vector<float> before = gains;
        splitter.split(kCount, 5, src.data(), out.pointers.data(), gains.data(), steps.data(), n);
        EXPECT_EQ(gains, before) << n;
        for (int32_t k = 0; k < n; ++k) {
            float g = before[size_t(k)];
            for (int32_t i = 0; i < kCount; ++i) {
                if (i < 5) g += steps[size_t(k)];
                EXPECT_EQ(out.buffers[size_t(k)][size_t(i)], g * src[size_t(i)]) << n << " " << k << " " << i;
            }
        }
        EXPECT_TRUE(out.guardsIntact(kCount));
    }
}

}  // namespace
