// The ring delay against its per-sample definition:
//     ring[(w + k) mod size] = src[k], then dst[k] = ring[(r + k) mod size].
#include "brastelvariants.h"

#include <gtest/gtest.h>

namespace {

struct DelayResult {
    std::vector<float> ring;
    std::vector<float> output;
};

DelayResult perSample(std::vector<float> ring, const std::vector<float>& input, int32_t w, int32_t r) {
    const int32_t size = int32_t(ring.size());
    std::vector<float> output(input.size());
    for (size_t k = 0; k < input.size(); ++k) {
        ring[size_t((w + int32_t(k)) % size)] = input[k];
        output[k] = ring[size_t((r + int32_t(k)) % size)];
    }
    return {ring, output};
}

DelayResult delayed(Brastel& module, std::vector<float> ring, const std::vector<float>& input, int32_t w,
                    int32_t r) {
    std::vector<float> output(input.size() + 1, -99.0f);
    EXPECT_TRUE(module.delayLine(int32_t(input.size()), input.data(), output.data(), ring.data(),
                                 int32_t(ring.size()), w, r));
    EXPECT_EQ(output.back(), -99.0f);
    output.pop_back();
    return {ring, output};
}

std::vector<float> numbered(int32_t count, float first) {
    std::vector<float> values(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) values[size_t(i)] = first + float(i);
    return values;
}

class DelayLine : public ::testing::TestWithParam<BrastelVariant> {
protected:
    BrastelPtr module{GetParam().make()};
};

INSTANTIATE_TEST_SUITE_P(Variants, DelayLine, ::testing::ValuesIn(kBrastelVariants),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DelayLine, DelaysByTheDistanceFromReadToWrite) {
    const std::vector<float> ring = numbered(8, 100.0f);  // 100 ... 107
    const DelayResult two = delayed(*module, ring, {1, 2, 3, 4}, 3, 1);
    EXPECT_EQ(two.output, (std::vector<float>{101, 102, 1, 2}));

    const DelayResult wrapping = delayed(*module, ring, {1, 2, 3, 4}, 6, 2);
    EXPECT_EQ(wrapping.ring, (std::vector<float>{3, 4, 102, 103, 104, 105, 1, 2}));
    EXPECT_EQ(wrapping.output, (std::vector<float>{102, 103, 104, 105}));
}

TEST_P(DelayLine, MatchesThePerSampleDefinitionForEveryPositionPair) {
    for (int32_t size : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 31, 32, 33, 64}) {
        const std::vector<float> ring = numbered(size, 1000.0f);
        for (int32_t count : {1, size - 1, size, size + 1, 3 * size}) {
            const std::vector<float> input = numbered(count, 1.0f);
            for (int32_t w = 0; w < size; ++w) {
                for (int32_t r = 0; r < size; ++r) {
                    const DelayResult expected = perSample(ring, input, w, r);
                    const DelayResult actual = delayed(*module, ring, input, w, r);
                    ASSERT_EQ(actual.output, expected.output) << size << " " << count << " " << w << " " << r;
                    ASSERT_EQ(actual.ring, expected.ring) << size << " " << count << " " << w << " " << r;
                }
            }
        }
    }
}

TEST_P(DelayLine, EqualPositionsPassTheInputStraightThrough) {
    const std::vector<float> input = numbered(21, 1.0f);
    const DelayResult result = delayed(*module, numbered(8, 50.0f), input, 5, 5);
    EXPECT_EQ(result.output, input);
}

TEST_P(DelayLine, NothingHappensWithoutSamplesOrRing) {
    std::vector<float> ring = numbered(4, 1.0f);
    float output = -1.0f;
    const float input = 9.0f;
    EXPECT_TRUE(module->delayLine(0, &input, &output, ring.data(), 4, 1, 0));
    EXPECT_TRUE(module->delayLine(1, &input, &output, ring.data(), 0, 0, 0));
    EXPECT_EQ(output, -1.0f);
    EXPECT_EQ(ring, numbered(4, 1.0f));
}

}  // namespace
