// The buffer primitives, run for the portable object and both vector variants
// at counts around the eight-sample blocks.
#include "brastelvariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

namespace {

constexpr int32_t kCounts[] = {0, 1, 7, 8, 9, 31, 32, 33, 1024};
const float kNaN = std::numeric_limits<float>::quiet_NaN();

class BrastelOperations : public ::testing::TestWithParam<std::tuple<BrastelVariant, int32_t>> {
protected:
    BrastelPtr module{std::get<0>(GetParam()).make()};
    int32_t count = std::get<1>(GetParam());
};

std::string caseName(const ::testing::TestParamInfo<BrastelOperations::ParamType>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Variants, BrastelOperations,
                         ::testing::Combine(::testing::ValuesIn(kBrastelVariants), ::testing::ValuesIn(kCounts)),
                         caseName);

TEST_P(BrastelOperations, FillAlternatingWritesThePatternAndZeroAsPositiveZero) {
    GuardedBuffer buffer(count, 7.0f);
    EXPECT_TRUE(module->fillAlternating(count, buffer.data(), 2.0f));
    for (int32_t i = 0; i < count; ++i) EXPECT_EQ(buffer[i], i % 2 ? -2.0f : 2.0f) << i;
    EXPECT_TRUE(buffer.guardsIntact());

    for (float zero : {0.0f, -0.0f}) {
        GuardedBuffer cleared(count, 7.0f);
        module->fillAlternating(count, cleared.data(), zero);
        for (int32_t i = 0; i < count; ++i) EXPECT_EQ(bitsOf(cleared[i]), 0u) << i;
        EXPECT_TRUE(cleared.guardsIntact());
    }
}

TEST_P(BrastelOperations, AddAlternatingAddsThePatternAndZeroLeavesNaNUntouched) {
    GuardedBuffer buffer(count, 1.0f);
    EXPECT_TRUE(module->addAlternating(count, buffer.data(), 0.5f));
    for (int32_t i = 0; i < count; ++i) EXPECT_EQ(buffer[i], i % 2 ? 0.5f : 1.5f) << i;
    EXPECT_TRUE(buffer.guardsIntact());

    const float payload = floatOfBits(0x7fc01234u);
    GuardedBuffer nans(count, payload);
    module->addAlternating(count, nans.data(), 0.0f);
    for (int32_t i = 0; i < count; ++i) EXPECT_EQ(bitsOf(nans[i]), 0x7fc01234u) << i;
}

TEST_P(BrastelOperations, CopyWithGainAndPeakMeasuresTheOutputAndIgnoresNaN) {
    const std::vector<float> src = randomSamples(count, 3);
    GuardedBuffer dst(count);
    float peak = 0.75f;
    float expectedPeak = 0.75f;
    for (int32_t i = 0; i < count; ++i) expectedPeak = std::fmax(expectedPeak, std::fabs(-2.0f * src[size_t(i)]));
    EXPECT_TRUE(module->copyWithGainAndPeak(count, src.data(), dst.data(), &peak, -2.0f));
    for (int32_t i = 0; i < count; ++i) EXPECT_EQ(dst[i], -2.0f * src[size_t(i)]) << i;
    EXPECT_EQ(peak, expectedPeak);
    EXPECT_TRUE(dst.guardsIntact());

    float high = 30.0f;  // larger than every output
    module->copyWithGainAndPeak(count, src.data(), dst.data(), &high, 1.0f);
    EXPECT_EQ(high, 30.0f);

    // A NaN at any lane of a block, or in the tail, leaves the true maximum.
    for (int32_t at = 0; at < count && at < 12; ++at) {
        std::vector<float> withNaN(size_t(count), 0.25f);
        withNaN[size_t(count - 1)] = -0.5f;
        withNaN[size_t(at)] = kNaN;
        float measured = 0.0f;
        module->copyWithGainAndPeak(count, withNaN.data(), dst.data(), &measured, 1.0f);
        EXPECT_EQ(measured, at == count - 1 ? (count > 1 ? 0.25f : 0.0f) : 0.5f) << at;
    }
}

TEST_P(BrastelOperations, ExceedsLevelIsStrictAndNeverMissesASampleAfterANaN) {
    EXPECT_FALSE(module->exceedsLevel(0, nullptr, 1.0f));
    EXPECT_FALSE(module->exceedsLevel(count, std::vector<float>(size_t(count) + 1, -1.0f).data(), 1.0f));
    for (int32_t at = 0; at < count; at += (count > 40 ? 97 : 1)) {
        std::vector<float> samples(size_t(count), 0.5f);
        samples[size_t(at)] = -2.0f;
        EXPECT_TRUE(module->exceedsLevel(count, samples.data(), 1.0f)) << at;
        if (at + 1 < count) {
            samples[size_t(at)] = kNaN;
            samples[size_t(at + 1)] = 5.0f;
            EXPECT_TRUE(module->exceedsLevel(count, samples.data(), 1.0f)) << at;
        }
    }
    std::vector<float> onlyNaN(size_t(count) + 1, kNaN);
    EXPECT_FALSE(module->exceedsLevel(count, onlyNaN.data(), -1.0f));
}

TEST_P(BrastelOperations, SumsAddLeftToRightAndMultiplyOnce) {
    for (int32_t sources = 1; sources <= 9; ++sources) {
        std::vector<std::vector<float>> data;
        std::vector<const float*> srcs;
        for (int32_t k = 0; k < sources; ++k) data.push_back(randomSamples(count, 10 + uint32_t(k)));
        for (auto& d : data) srcs.push_back(d.data());
        const std::vector<float> before = randomSamples(count, 99);

        std::vector<float> copied(size_t(count) + 1), added = before;
        module->sumCopy(count, srcs.data(), copied.data(), sources, 0.5f);
        module->sumAdd(count, srcs.data(), added.data(), sources, 0.5f);
        for (int32_t i = 0; i < count; ++i) {
            float sum = data[0][size_t(i)];
            for (int32_t k = 1; k < sources; ++k) sum += data[size_t(k)][size_t(i)];
            EXPECT_EQ(bitsOf(copied[size_t(i)]), bitsOf(sum * 0.5f)) << sources << " " << i;
            EXPECT_EQ(bitsOf(added[size_t(i)]), bitsOf(before[size_t(i)] + sum * 0.5f)) << sources << " " << i;
        }
    }
}

TEST_P(BrastelOperations, SumIntoOneOfItsSourcesAndWithoutSources) {
    std::vector<float> a = randomSamples(count, 1), b = randomSamples(count, 2), c = randomSamples(count, 3);
    const std::vector<float> a0 = a;
    const float* srcs[] = {a.data(), b.data(), c.data()};
    module->sumCopy(count, srcs, a.data(), 3, 0.5f);
    for (int32_t i = 0; i < count; ++i)
        EXPECT_EQ(a[size_t(i)], (a0[size_t(i)] + b[size_t(i)] + c[size_t(i)]) * 0.5f) << i;

    GuardedBuffer zeros(count, 3.0f);
    module->sumCopy(count, srcs, zeros.data(), 0, 1.0f);
    for (int32_t i = 0; i < count; ++i) EXPECT_EQ(zeros[i], 0.0f);
    GuardedBuffer kept(count, 3.0f);
    module->sumAdd(count, nullptr, kept.data(), 0, 1.0f);
    module->sumAdd(count, nullptr, kept.data(), -1, 1.0f);
    for (int32_t i = 0; i < count; ++i) EXPECT_EQ(kept[i], 3.0f);
    EXPECT_TRUE(zeros.guardsIntact() && kept.guardsIntact());
}

TEST_P(BrastelOperations, FanOutWritesEveryDestinationAndNothingWithoutOne) {
    const std::vector<float> src = randomSamples(count, 4);
    const std::vector<float> before = randomSamples(count, 5);
    std::vector<float> single = before, reference = before;
    float* one[] = {single.data()};
    module->fanOutAdd(count, src.data(), one, 1, 0.25f);
    module->addWithGain(count, src.data(), reference.data(), 0.25f);
    EXPECT_TRUE(sameBits(single.data(), reference.data(), count));

    std::vector<GuardedBuffer> targets(4, GuardedBuffer(count, 1.0f));
    float* dsts[] = {targets[0].data(), targets[1].data(), targets[2].data(), targets[3].data()};
    module->fanOutCopy(count, src.data(), dsts, 2, -3.0f);
    module->fanOutAdd(count, src.data(), dsts + 2, 2, -3.0f);
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(targets[0][i], -3.0f * src[size_t(i)]);
        EXPECT_EQ(targets[1][i], -3.0f * src[size_t(i)]);
        EXPECT_EQ(targets[3][i], 1.0f + -3.0f * src[size_t(i)]);
    }

    for (int32_t none : {0, -1}) {
        GuardedBuffer untouched(count, 9.0f);
        float* list[] = {untouched.data()};
        module->fanOutCopy(count, src.data(), list, none, 2.0f);
        module->fanOutAdd(count, src.data(), list, none, 2.0f);
        for (int32_t i = 0; i < count; ++i) EXPECT_EQ(untouched[i], 9.0f);
    }
}

TEST_P(BrastelOperations, FanOutWithTheSourceAmongItsDestinations) {
    std::vector<float> src = randomSamples(count, 6);
    const std::vector<float> original = src;
    std::vector<float> other(size_t(count) + 1, 0.0f);
    float* dsts[] = {src.data(), other.data()};
    module->fanOutCopy(count, src.data(), dsts, 2, 2.0f);
    for (int32_t i = 0; i < count; ++i) {
        EXPECT_EQ(src[size_t(i)], 2.0f * original[size_t(i)]);
        EXPECT_EQ(other[size_t(i)], 2.0f * original[size_t(i)]);
    }
}

TEST_P(BrastelOperations, GainOfOneCopiesBitForBit) {
    std::vector<float> src(size_t(count) + 1);
    for (int32_t i = 0; i < count; ++i) src[size_t(i)] = i % 2 ? -0.0f : floatOfBits(0x7fc00000u | uint32_t(i));
    GuardedBuffer dst(count);
    module->copyWithGain(count, src.data(), dst.data(), 1.0f);
    EXPECT_TRUE(sameBits(src.data(), dst.data(), count));
    GuardedBuffer copied(count);
    module->copy(count, src.data(), copied.data());
    EXPECT_TRUE(sameBits(src.data(), copied.data(), count));
    EXPECT_TRUE(dst.guardsIntact() && copied.guardsIntact());
}

TEST_P(BrastelOperations, CopyFromASourceOffTheVectorBoundary) {
    alignas(16) float source[1024 + 64];
    alignas(16) float destination[1024 + 64];
    for (int32_t i = 0; i < 1024 + 64; ++i) source[i] = float(i) * 0.5f - 3.0f;
    for (int32_t offset : {1, 2, 3}) {
        for (float& d : destination) d = -1.0f;
        module->copy(count, source + offset, destination);
        EXPECT_TRUE(sameBits(source + offset, destination, count)) << offset;
        EXPECT_EQ(destination[count], -1.0f);
    }
}

// The vector variants agree with the portable object bit for bit.
TEST_P(BrastelOperations, AgreesWithThePortableObjectOnRandomBlocks) {
    BrastelPtr reference(new BrastelGeneric);
    const std::vector<float> a = randomSamples(count, 20), b = randomSamples(count, 21), c = randomSamples(count, 22);
    const float* srcs[] = {a.data(), b.data(), c.data(), a.data(), b.data()};
    auto run = [&](Brastel& m, std::vector<float>& out, float& peak) {
        out = c;
        m.addWithGain(count, a.data(), out.data(), 0.3f);
        m.sumAdd(count, srcs, out.data(), 5, -0.7f);
        m.copyWithGainAndPeak(count, out.data(), out.data(), &peak, 1.1f);
        m.addAlternating(count, out.data(), 1e-10f);
    };
    std::vector<float> expected, actual;
    float expectedPeak = 0.0f, actualPeak = 0.0f;
    run(*reference, expected, expectedPeak);
    run(*module, actual, actualPeak);
    EXPECT_TRUE(sameBits(expected.data(), actual.data(), count));
    EXPECT_EQ(bitsOf(expectedPeak), bitsOf(actualPeak));
}

TEST(BrastelVariants, NegativeCountsTouchNothing) {
    for (const BrastelVariant& variant : kBrastelVariants) {
        BrastelPtr module(variant.make());
        for (int32_t count : {-1, -7, -9}) {
            float before[16], samples[16], other[16];
            for (int i = 0; i < 16; ++i) before[i] = samples[i] = other[i] = float(i) - 7.5f;
            float* const middle = samples + 8;
            float* dsts[] = {other + 8, other + 8};
            const float* srcs[] = {other + 8, other + 8};
            float peak = 0.5f;
            module->copyWithGainAndPeak(count, other + 8, middle, &peak, 2.0f);
            module->fillAlternating(count, middle, 1.0f);
            module->addAlternating(count, middle, 1.0f);
            module->copyWithGain(count, other + 8, middle, 2.0f);
            module->fanOutCopy(count, middle, dsts, 2, 2.0f);
            module->sumCopy(count, srcs, middle, 2, 2.0f);
            module->sumCopy(count, srcs, middle, 0, 2.0f);
            module->addWithGain(count, other + 8, middle, 2.0f);
            module->fanOutAdd(count, middle, dsts, 2, 2.0f);
            module->sumAdd(count, srcs, middle, 2, 2.0f);
            module->copy(count, other + 8, middle);
            EXPECT_FALSE(module->exceedsLevel(count, middle, 0.0f));
            EXPECT_EQ(peak, 0.5f);
            EXPECT_TRUE(sameBits(before, samples, 16)) << variant.name << " " << count;
            EXPECT_TRUE(sameBits(before, other, 16)) << variant.name << " " << count;
        }
    }
}

#ifndef NDEBUG
TEST(BrastelVariants, DebugBuildsStopAtPartlyOverlappingBuffers) {
    for (const BrastelVariant& variant : kBrastelVariants) {
        BrastelPtr module(variant.make());
        float samples[16] = {};
        EXPECT_DEATH(module->copyWithGain(8, samples, samples + 3, 0.5f), "") << variant.name;
        EXPECT_DEATH(module->copy(8, samples + 2, samples), "") << variant.name;
        module->addWithGain(8, samples, samples, 2.0f);  // the same buffer is allowed
        module->copy(8, samples, samples + 8);           // and so are neighbours
    }
}
#endif

TEST(BrastelVariants, AnswerTheirLevelsAndReleaseThePortableObject) {
    const int32_t levels[] = {0, 1, 2};
    for (int v = 0; v < 3; ++v) {
        BrastelPtr module(kBrastelVariants[v].make());
        EXPECT_EQ(module->getImplementationId(), levels[v]);
        EXPECT_EQ(module->getModuleFlags(), 0);
    }
}

}  // namespace
