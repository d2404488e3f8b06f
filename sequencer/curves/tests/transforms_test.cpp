#include "curves/pffcalgorithm.h"
#include "curves/pfftriscalgorithm.h"
#include "curves/pfhtalgorithm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#if LUMORA_HAVE_FFTW3F
#include <fftw3.h>
#endif

namespace {

using Block = std::vector<float>;
using LongComplex = std::complex<long double>;

Block randomBlock(int32 n, uint32 seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> value(-1, 1);
    Block block(static_cast<size_t>(n));
    for (float& sample : block) sample = value(generator);
    return block;
}

// sum x(j) exp(sign 2 pi i jk/n) for k = 0..n/2, in long double.
std::vector<LongComplex> naiveDft(const Block& x, int sign) {
    const size_t n = x.size();
    std::vector<LongComplex> roots(n);
    for (size_t i = 0; i < n; ++i) roots[i] = std::polar(1.0L, sign * 2 * std::numbers::pi_v<long double> * i / n);
    std::vector<LongComplex> spectrum(n / 2 + 1);
    for (size_t k = 0; k <= n / 2; ++k) {
        LongComplex sum = 0;
        for (size_t j = 0; j < n; ++j) sum += (long double)x[j] * roots[(j * k) % n];
        spectrum[k] = sum;
    }
    return spectrum;
}

// The packed layout: element 0 bin 0, element 1 bin n/2, then re, im of bins 1..n/2 - 1.
Block packed(const std::vector<LongComplex>& spectrum) {
    const size_t half = spectrum.size() - 1;
    Block out(2 * half);
    out[0] = float(spectrum[0].real());
    out[1] = float(spectrum[half].real());
    for (size_t k = 1; k < half; ++k) {
        out[2 * k] = float(spectrum[k].real());
        out[2 * k + 1] = float(spectrum[k].imag());
    }
    return out;
}

float largestDifference(const Block& a, const Block& b) {
    float largest = 0;
    for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::fabs(a[i] - b[i]));
    return largest;
}

Block transformed(MFftAlgorithm& algorithm, Block block, bool forward = true) {
    EXPECT_TRUE(algorithm.transform(forward, block.data(), block.data(), int32(block.size())));
    return block;
}

// A tolerance that grows with the length: float rounding in every stage.
float tolerance(size_t n) {
    return 2e-6f * float(n);
}

}  // namespace

TEST(Transforms, FourierKindsMatchTheDefinition) {
    PFftRiscAlgorithm risc;
    PFfcAlgorithm fc;
    for (int32 n = 2; n <= 4096; n *= 2) {
        const Block x = randomBlock(n, uint32(n));
        if (n >= PFftRiscAlgorithm::kMinSize) {
            EXPECT_LT(largestDifference(transformed(risc, x), packed(naiveDft(x, -1))), tolerance(x.size())) << n;
        }
        EXPECT_LT(largestDifference(transformed(fc, x), packed(naiveDft(x, +1))), tolerance(x.size())) << n;
    }
}

TEST(Transforms, HartleyMatchesTheDefinition) {
    PFhtAlgorithm hartley;
    for (int32 n = 2; n <= 1024; n *= 2) {
        const Block x = randomBlock(n, uint32(n) + 7);
        Block expected(static_cast<size_t>(n));
        for (int32 k = 0; k < n; ++k) {
            long double sum = 0;
            for (int32 j = 0; j < n; ++j) {
                const long double angle = 2 * std::numbers::pi_v<long double> * ((int64(j) * k) % n) / n;
                sum += x[size_t(j)] * (std::cos(angle) + std::sin(angle));
            }
            expected[size_t(k)] = float(sum);
        }
        Block out(static_cast<size_t>(n));
        ASSERT_TRUE(hartley.transform(true, const_cast<float*>(x.data()), out.data(), n));
        EXPECT_EQ(hartley.getSize(), n);
        EXPECT_LT(largestDifference(out, expected), tolerance(x.size())) << n;
        // In place gives the same values as into another block.
        EXPECT_EQ(transformed(hartley, x), out) << n;
    }
}

TEST(Transforms, RoundTripsGiveTheInputBack) {
    PFftRiscAlgorithm risc;
    PFfcAlgorithm fc;
    PFhtAlgorithm hartley;
    for (int32 n : {8, 16, 256, 4096, 65536}) {
        const Block x = randomBlock(n, 99);
        for (MFftAlgorithm* algorithm : std::initializer_list<MFftAlgorithm*>{&risc, &fc, &hartley}) {
            const Block back = transformed(*algorithm, transformed(*algorithm, x), false);
            EXPECT_LT(largestDifference(back, x), 1e-5f) << n;
        }
    }
}

TEST(Transforms, SmallCases) {
    PFfcAlgorithm fc;
    PFftRiscAlgorithm risc(8);
    const Block impulse = {1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(transformed(fc, impulse), (Block{1, 1, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(transformed(risc, impulse), (Block{1, 1, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(transformed(fc, Block(8, 1)), (Block{8, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(transformed(risc, Block(8, 1)), (Block{8, 0, 0, 0, 0, 0, 0, 0}));

    // The two kinds use opposite signs: bin 1 of one sine period.
    for (int32 n : {8, 64, 1024}) {
        Block sine(static_cast<size_t>(n));
        for (int32 j = 0; j < n; ++j) sine[size_t(j)] = float(std::sin(2 * std::numbers::pi * j / n));
        EXPECT_NEAR(transformed(fc, sine)[3], n / 2.0, 1e-4 * n) << n;
        EXPECT_NEAR(transformed(risc, sine)[3], -n / 2.0, 1e-4 * n) << n;
    }

    PFhtAlgorithm hartley;
    EXPECT_EQ(transformed(hartley, {1, 0, 0, 0}), (Block{1, 1, 1, 1}));
    EXPECT_EQ(transformed(hartley, {0, 1, 0, 0}), (Block{1, 1, -1, -1}));
}

TEST(Transforms, TableSizes) {
    struct Row {
        int32 size;
        bool valid;
    };
    const Row rows[] = {{4, false},   {1000, false}, {8, true},         {16, true},
                        {524288, true}, {1 << 20, false}, {0, false}, {-8, false},
                        {INT32_MAX, false}, {INT32_MIN, false}};
    for (const Row& row : rows) {
        PFftRiscAlgorithm risc(row.size);
        EXPECT_EQ(risc.isValid(), row.valid) << row.size;
        EXPECT_EQ(risc.getSize(), row.valid ? row.size : 0) << row.size;
        const int32 n = row.valid ? row.size : 16;
        Block block(static_cast<size_t>(n), 1);
        EXPECT_TRUE(risc.transform(true, block.data(), block.data(), n)) << row.size;
        EXPECT_EQ(block[0], float(n)) << row.size;
    }

    // Another length sets the object up again; a refused one leaves it unusable
    // until a good length comes.
    PFftRiscAlgorithm risc;
    EXPECT_EQ(risc.getSize(), 1024);
    Block block(64, 1);
    EXPECT_TRUE(risc.transform(true, block.data(), block.data(), 64));
    EXPECT_EQ(risc.getSize(), 64);
    EXPECT_FALSE(risc.transform(true, block.data(), block.data(), 48));
    EXPECT_EQ(risc.getSize(), 0);
    EXPECT_FALSE(risc.transform(true, block.data(), block.data(), 0));
    EXPECT_TRUE(risc.transform(true, block.data(), block.data(), 32));
    EXPECT_EQ(risc.isValid(), true);
}

TEST(Transforms, RefusedArguments) {
    PFftRiscAlgorithm risc;
    PFfcAlgorithm fc;
    PFhtAlgorithm hartley;
    Block block(64, 0.5f), other(64, 0.25f);
    for (int32 n : {0, -4, 3, 12, 48, 63}) {
        EXPECT_FALSE(risc.transform(true, block.data(), block.data(), n)) << n;
        EXPECT_FALSE(fc.transform(true, block.data(), block.data(), n)) << n;
        EXPECT_FALSE(hartley.transform(true, block.data(), other.data(), n)) << n;
    }
    EXPECT_FALSE(fc.transform(true, block.data(), other.data(), 64));
    EXPECT_FALSE(risc.transform(true, block.data(), other.data(), 64));
    EXPECT_FALSE(hartley.transform(true, nullptr, other.data(), 64));
    EXPECT_FALSE(fc.transform(true, nullptr, nullptr, 64));
    EXPECT_EQ(block, Block(64, 0.5f));
    EXPECT_EQ(other, Block(64, 0.25f));
}

TEST(Transforms, MatchFftw) {
#if LUMORA_HAVE_FFTW3F
    PFftRiscAlgorithm risc;
    PFfcAlgorithm fc;
    for (int32 n = 8; n <= 4096; n *= 2) {
        Block x = randomBlock(n, uint32(n) * 3);
        const Block input = x;
        std::vector<fftwf_complex> bins(size_t(n / 2 + 1));
        fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, x.data(), bins.data(), FFTW_ESTIMATE);
        fftwf_execute(plan);
        fftwf_destroy_plan(plan);
        Block expected(static_cast<size_t>(n)), conjugated(static_cast<size_t>(n));
        expected[0] = conjugated[0] = bins[0][0];
        expected[1] = conjugated[1] = bins[size_t(n / 2)][0];
        for (int32 k = 1; k < n / 2; ++k) {
            expected[size_t(2 * k)] = conjugated[size_t(2 * k)] = bins[size_t(k)][0];
            expected[size_t(2 * k + 1)] = bins[size_t(k)][1];
            conjugated[size_t(2 * k + 1)] = -bins[size_t(k)][1];
        }
        EXPECT_LT(largestDifference(transformed(risc, input), expected), tolerance(x.size())) << n;
        EXPECT_LT(largestDifference(transformed(fc, input), conjugated), tolerance(x.size())) << n;
    }
#else
    GTEST_SKIP() << "FFTW is not installed";
#endif
}

TEST(SpectrumViews, MagnitudesAndLevels) {
    // Bin 1 has the magnitude 10: the level 20 ln 10 = 46.05.
    const Block spectrum = {2, 5, 6, 8, 0, 3, 0, 0};
    PFfcAlgorithm fc;
    Block magnitudes(4, -1), levels(4, -1);
    EXPECT_FLOAT_EQ(fc.getMagnitudes(spectrum.data(), magnitudes.data(), 8), 10);
    EXPECT_EQ(magnitudes, (Block{2, 10, 3, 0}));
    EXPECT_FLOAT_EQ(fc.getLevels(spectrum.data(), levels.data(), 8), 46.0517f);
    EXPECT_FLOAT_EQ(levels[0], float(20 * std::log(2.0)));
    EXPECT_FLOAT_EQ(levels[2], float(20 * std::log(3.0)));
    EXPECT_EQ(levels[3], -INFINITY);

    PFftRiscAlgorithm risc;
    EXPECT_FLOAT_EQ(risc.getLevels(spectrum.data(), levels.data(), 8), 46.0517f);
    EXPECT_EQ(levels[0], 2);  // element 0 as it stands

    PFhtAlgorithm hartley;
    const Block hartleySpectrum = {-3, 6, 0, 4, 7, 3, 0, 8};
    EXPECT_FLOAT_EQ(hartley.getMagnitudes(hartleySpectrum.data(), magnitudes.data(), 8), 10);
    EXPECT_EQ(magnitudes, (Block{-3, 10, 0, 5}));
    hartley.getLevels(hartleySpectrum.data(), levels.data(), 8);
    EXPECT_FLOAT_EQ(levels[3], float(10 * std::log(25.0)));
    EXPECT_TRUE(std::isnan(levels[0]));  // the log of a negative H(0)

    // No bins above 0: the lowest float.
    EXPECT_EQ(fc.getMagnitudes(spectrum.data(), magnitudes.data(), 2), -FLT_MAX);
}

TEST(SpectrumViews, BinsAndPolarForm) {
    Block spectrum(8, 0);
    PFfcAlgorithm fc;
    fc.setBin(spectrum.data(), 2, 1, 0);
    double first = 0, second = 0;
    fc.getBin(spectrum.data(), 2, &first, &second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    double magnitude = 0, phase = -1;
    fc.getPolar(spectrum.data(), 0, 2, &magnitude, &phase);
    EXPECT_DOUBLE_EQ(magnitude, 2.828427125);
    EXPECT_DOUBLE_EQ(phase, 22.5);  // (45 + 360 - 360) / 2
    fc.setBin(spectrum.data(), 1, -1, 0);
    fc.getPolar(spectrum.data(), 0, 1, &magnitude, &phase);
    EXPECT_DOUBLE_EQ(phase, 225);  // atan(1) + 180 for a negative sum
    spectrum[0] = 3;
    fc.getPolar(spectrum.data(), 0, 0, &magnitude, &phase);
    EXPECT_EQ(phase, 0);

    PFhtAlgorithm hartley;
    Block h(8, 0);
    ASSERT_TRUE(hartley.transform(true, h.data(), h.data(), 8));
    hartley.setBin(h.data(), 0, 4, 9);
    hartley.setBin(h.data(), 3, 5, 6);
    EXPECT_EQ(h, (Block{4, 0, 0, 5, 0, 6, 0, 0}));
    hartley.getBin(h.data(), 0, &first, &second);
    EXPECT_EQ(second, 0);
    hartley.getBin(h.data(), 5, &first, &second);
    EXPECT_EQ(first, 6);
    EXPECT_EQ(second, 5);
}

TEST(SpectrumViews, BandTables) {
    const float* fifteen = MFftAlgorithm::getBandFrequencies(15);
    EXPECT_EQ(fifteen[0], 65);
    EXPECT_EQ(fifteen[14], 16000);
    EXPECT_EQ(fifteen[15], 22500);
    EXPECT_EQ(MFftAlgorithm::getBandFrequencies(8)[7], 16000);
    const float* thirtyOne = MFftAlgorithm::getBandFrequencies(31);
    EXPECT_EQ(MFftAlgorithm::getBandFrequencies(12), thirtyOne);
    EXPECT_EQ(thirtyOne[5], 65);
    EXPECT_EQ(thirtyOne[30], 20000);
    EXPECT_EQ(thirtyOne[31], 22500);
}

TEST(SpectrumViews, BandLevels) {
    Block silence(512, 0), levels(31, 1);
    MFftAlgorithm::getBandLevels(silence.data(), 1024, levels.data(), 31, 44100);
    EXPECT_EQ(levels, Block(31, -160));

    // 64 points at 44100 Hz: bins every 689 Hz. Bin 1 falls in the 630 Hz
    // band (index 15), bin 2 in the 1250 Hz band (18); the bands between repeat.
    Block ramp(32);
    for (size_t k = 0; k < ramp.size(); ++k) ramp[k] = float(k);
    MFftAlgorithm::getBandLevels(ramp.data(), 64, levels.data(), 31, 44100);
    const Block expected = {-160, 0, 0, 0, float(20 * std::log(2.0))};
    EXPECT_EQ(Block(levels.begin() + 14, levels.begin() + 19), expected);
    // The last band ends at 21213 Hz, below bin 31.
    EXPECT_EQ(levels[30], float(20 * std::log(30.0)));

    // A low rate: the upper bands lie above Nyquist; the walk stops at the
    // last bin of the magnitude array, and the bands above repeat it.
    Block magnitudes(512, 0.5f);
    MFftAlgorithm::getBandLevels(magnitudes.data(), 1024, levels.data(), 31, 8000);
    for (float level : levels) EXPECT_TRUE(level == -160 || level == float(20 * std::log(0.5)));
    EXPECT_EQ(levels[30], float(20 * std::log(0.5)));

    // More bands than the table: the extra bands repeat the last level.
    Block many(40, 1);
    MFftAlgorithm::getBandLevels(magnitudes.data(), 1024, many.data(), 40, 44100);
    EXPECT_EQ(many[39], many[30]);
    Block none(8, 1);
    MFftAlgorithm::getBandLevels(magnitudes.data(), 0, none.data(), 8, 44100);
    EXPECT_EQ(none, Block(8, -160));
}
