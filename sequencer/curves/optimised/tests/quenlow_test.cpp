// The biquad section: its offset signal, state hand-over between blocks, and
// its accuracy against the same recurrence in double precision.
#include "curves/optimised/quenlowgeneric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Section {
    float b0, b1, b2, a1, a2;
};

struct State {
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

std::vector<float> filtered(Quenlow& filter, const Section& s, const std::vector<float>& input, State& state,
                            std::vector<int32_t> splits = {}) {
    std::vector<float> output(input.size());
    splits.push_back(int32_t(input.size()));
    int32_t start = 0;
    for (int32_t end : splits) {
        filter.processBiquad(end - start, input.data() + start, output.data() + start, s.b0, s.b1, s.b2, s.a1, s.a2,
                             &state.x1, &state.x2, &state.y1, &state.y2);
        start = end;
    }
    return output;
}

std::vector<float> sine(int32_t count, double frequency, double rate) {
    std::vector<float> samples(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) samples[size_t(i)] = float(0.5 * std::sin(2 * M_PI * frequency * i / rate));
    return samples;
}

// A peaking band at 1 kHz, 6 dB, Q 1, at 44.1 kHz, normalised to a0 = 1.
Section peakingBand() {
    const double w = 2 * M_PI * 1000.0 / 44100.0, alpha = std::sin(w) / 2.0, a = std::pow(10.0, 6.0 / 40.0);
    const double a0 = 1 + alpha / a;
    return {float((1 + alpha * a) / a0), float(-2 * std::cos(w) / a0), float((1 - alpha * a) / a0),
            float(-2 * std::cos(w) / a0), float((1 - alpha / a) / a0)};
}

QuenlowGeneric filter;

TEST(Quenlow, SilenceBecomesTheAlternatingOffset) {
    State state;
    const std::vector<float> out = filtered(filter, {1, 0, 0, 0, 0}, std::vector<float>(4, 0.0f), state);
    EXPECT_EQ(out, (std::vector<float>{1e-9f, -1e-9f, 1e-9f, -1e-9f}));
    EXPECT_EQ(state.x1, 0.0f);
    EXPECT_EQ(state.x2, 0.0f);
    EXPECT_EQ(state.y1, -1e-9f);
    EXPECT_EQ(state.y2, 1e-9f);
}

TEST(Quenlow, NoSamplesChangeNothing) {
    State state{1, 2, 3, 4};
    float dst = 7.0f;
    const float src = 1.0f;
    EXPECT_TRUE(filter.processBiquad(0, &src, &dst, 1, 1, 1, 1, 1, &state.x1, &state.x2, &state.y1, &state.y2));
    EXPECT_EQ(dst, 7.0f);
    EXPECT_EQ(state.x1 + state.x2 * 10 + state.y1 * 100 + state.y2 * 1000, 4321.0f);
}

TEST(Quenlow, SplittingABlockRestartsTheOffsetSignOnlyAfterAnOddPart) {
    const Section band = peakingBand();
    const std::vector<float> input = sine(64, 1000.0, 44100.0);
    State whole, even, odd;
    const std::vector<float> once = filtered(filter, band, input, whole);
    EXPECT_EQ(filtered(filter, band, input, even, {10}), once);
    const std::vector<float> oddSplit = filtered(filter, band, input, odd, {9});
    EXPECT_TRUE(std::equal(once.begin(), once.begin() + 9, oddSplit.begin()));
    State silentState;
    const std::vector<float> silent = filtered(filter, {1, 0, 0, 0, 0}, std::vector<float>(4, 0.0f), silentState, {1});
    EXPECT_EQ(silent, (std::vector<float>{1e-9f, 1e-9f, -1e-9f, 1e-9f}));

    // The odd split equals one block whose offset restarts at sample 9.
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < input.size(); ++i) {
        const float e = ((i < 9 ? i : i - 9) % 2) ? -1e-9f : 1e-9f;
        const float y = ((((band.b0 * input[i] + band.b1 * x1) + band.b2 * x2) - band.a1 * y1) - band.a2 * y2) + e;
        EXPECT_EQ(oddSplit[i], y) << i;
        x2 = x1, x1 = input[i], y2 = y1, y1 = y;
    }
}

TEST(Quenlow, InPlaceEqualsOutOfPlace) {
    const Section band = peakingBand();
    std::vector<float> buffer = sine(37, 1000.0, 44100.0);
    State apart, inPlace;
    const std::vector<float> expected = filtered(filter, band, buffer, apart);
    filter.processBiquad(int32_t(buffer.size()), buffer.data(), buffer.data(), band.b0, band.b1, band.b2, band.a1,
                         band.a2, &inPlace.x1, &inPlace.x2, &inPlace.y1, &inPlace.y2);
    EXPECT_EQ(buffer, expected);
}

TEST(Quenlow, ASineThroughAPeakingBandMatchesDoublePrecision) {
    const Section band = peakingBand();
    const std::vector<float> input = sine(4410, 1000.0, 44100.0);
    State state;
    const std::vector<float> output = filtered(filter, band, input, state, {1000, 1001, 2048});
    std::vector<int32_t> restarts = {0, 1000, 1001, 2048};
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, largestError = 0, largest = 0;
    for (size_t i = 0, part = 0; i < input.size(); ++i) {
        if (part + 1 < restarts.size() && int32_t(i) == restarts[part + 1]) ++part;
        const double e = ((int32_t(i) - restarts[part]) % 2) ? -1e-9 : 1e-9;
        const double y = band.b0 * double(input[i]) + band.b1 * x1 + band.b2 * x2 - band.a1 * y1 - band.a2 * y2 + e;
        x2 = x1, x1 = input[i], y2 = y1, y1 = y;
        largestError = std::max(largestError, std::fabs(double(output[i]) - y));
        largest = std::max(largest, std::fabs(y));
    }
    EXPECT_GT(largest, 0.9);  // the band lifts 0.5 by 6 dB
    EXPECT_LT(largestError / largest, 1e-5);
}

}  // namespace
