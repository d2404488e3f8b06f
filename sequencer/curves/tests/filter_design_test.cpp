#include "curves/mdigitalfilter.h"
#include "curves/optimised/quenlowgeneric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

constexpr double kRate = 44100;

// |H(e^jw)| in dB straight from the stored coefficients, in long double.
long double referenceDecibels(const MDigitalFilter& filter, double frequency) {
    const long double w = 2 * std::numbers::pi_v<long double> * frequency / filter.getSampleRate();
    const std::complex<long double> zInverse = std::polar(1.0L, -w);
    auto evaluate = [&](const double* c, int32 order) {
        std::complex<long double> sum = 0, power = 1;
        for (int32 k = 0; k <= order; ++k, power *= zInverse) sum += power * (long double)c[k];
        return sum;
    };
    const auto h = evaluate(filter.getNumerator(), filter.getNumeratorOrder()) /
                   evaluate(filter.getDenominator(), filter.getDenominatorOrder());
    return 20 * std::log10(std::abs(h));
}

double responseDecibels(MDigitalFilter& filter, double frequency) {
    MComplex out[2];
    double low = 0, high = 0;
    filter.getResponse(out, frequency, frequency, 2, low, high);
    return 20 * std::log10(magnitude(out[0]));
}

MDigitalFilter designed(int32 type, double frequency, double gain, double q, double rate = kRate) {
    MDigitalFilter filter(2, 2);
    filter.setSampleRate(rate);
    filter.setParameters(type, float(frequency), float(gain), float(q));
    return filter;
}

std::vector<double> coefficients(const MDigitalFilter& filter) {
    const double* b = filter.getNumerator();
    const double* a = filter.getDenominator();
    return {b[0], b[1], b[2], a[0], a[1], a[2]};
}

// The poles of 1 + a1 z^-1 + a2 z^-2, largest radius.
long double poleRadius(const MDigitalFilter& filter) {
    const long double a1 = filter.getDenominator()[1], a2 = filter.getDenominator()[2];
    const std::complex<long double> root = std::sqrt(std::complex<long double>(a1 * a1 - 4 * a2));
    return std::max(std::abs((-a1 + root) / 2.0L), std::abs((-a1 - root) / 2.0L));
}

}  // namespace

TEST(FilterDesign, GainsAtProbeFrequencies) {
    struct Row {
        int32 type;
        double frequency, gain, q, probe, lowestDb, highestDb;
    };
    const Row rows[] = {
        {8, 1000, 12, 0.5, 1000, 11.95, 12.05},  {8, 1000, 12, 0.5, 700, 1.2, 1.8},
        {8, 1000, 12, 0.5, 3000, -0.2, 0.2},     {8, 1000, -12, 0.5, 1000, -12.05, -11.95},
        {8, 1000, -12, 0.5, 700, -1.8, -1.2},    {8, 1000, -12, 0.5, 3000, -0.2, 0.2},
        {1, 1000, 12, 0.5, 1000, 11.999, 12.001}, {1, 1000, 12, 0.05, 300, 4.9, 5.5},
        {1, 1000, -12, 0.5, 1000, -12.001, -11.999},
        {2, 1000, 12, 0, 1000, 2.6, 3.2},        {2, 1000, 12, 0, 20000, 11.5, 12.5},
        {2, 1000, 12, 0, 20, -0.1, 0.1},         {3, 1000, 12, 0, 1000, 2.6, 3.2},
        {3, 1000, 12, 0, 20, 11.5, 12.5},        {3, 1000, 12, 0, 20000, -0.1, 0.1},
        {9, 1000, 12, 0.5, 20000, 11.9, 12.1},   {12, 1000, -12, 0.5, 20, -12.1, -11.9},
        {7, 1000, 0, 0, 20, -0.01, 0.01},        {7, 1000, 0, 0, 10000, -100, -30},
        {6, 1000, 0, 0, 20000, -0.01, 0.01},     {6, 1000, 0, 0, 30, -100, -30},
    };
    for (const Row& row : rows) {
        MDigitalFilter filter = designed(row.type, row.frequency, row.gain, row.q);
        const double db = responseDecibels(filter, row.probe);
        EXPECT_GE(db, row.lowestDb) << "type " << row.type << " at " << row.probe;
        EXPECT_LE(db, row.highestDb) << "type " << row.type << " at " << row.probe;
        EXPECT_NEAR(db, double(referenceDecibels(filter, row.probe)), 1e-9) << "type " << row.type;
    }
}

// Four bands as the channel EQ runs them: each band's coefficients through the
// biquad primitive in turn. A sine settles at the product of the responses.
TEST(FilterDesign, BandsRunThroughTheBiquadAtTheirResponse) {
    struct Band {
        int32 type;
        double frequency, gain, q;
    };
    const Band bands[] = {{12, 300, 6, 0.5}, {1, 2000, -9, 0.3}, {8, 1000, 12, 0.5}, {5, 3000, 0, 0}};
    std::vector<MDigitalFilter> filters;
    for (const Band& band : bands) filters.push_back(designed(band.type, band.frequency, band.gain, band.q));

    QuenlowGeneric biquad;
    for (double probe : {100.0, 1000.0, 1500.0, 5000.0}) {
        std::vector<float> block(static_cast<size_t>(kRate));
        for (size_t i = 0; i < block.size(); ++i) {
            block[i] = float(std::sin(2 * std::numbers::pi * probe * double(i) / kRate));
        }
        double expectedDb = 0;
        for (MDigitalFilter& filter : filters) {
            const double* b = filter.getNumerator();
            const double* a = filter.getDenominator();
            float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            biquad.processBiquad(int32(block.size()), block.data(), block.data(), float(b[0]), float(b[1]), float(b[2]),
                                 float(a[1]), float(a[2]), &x1, &x2, &y1, &y2);
            expectedDb += responseDecibels(filter, probe);
        }
        float peak = 0;
        for (size_t i = block.size() / 2; i < block.size(); ++i) peak = std::max(peak, std::fabs(block[i]));
        EXPECT_NEAR(20 * std::log10(double(peak)), expectedDb, 0.02) << probe;
    }
}

TEST(FilterDesign, DeadBandsAndZeroGainGiveTheFlatSection) {
    struct Row {
        int32 type;
        double gain;
    };
    const Row rows[] = {{1, 0.79}, {1, -0.5}, {2, 0.29}, {3, -0.2}, {8, 0}};
    for (const Row& row : rows) {
        MDigitalFilter filter = designed(row.type, 1000, row.gain, 0.5);
        EXPECT_EQ(coefficients(filter), (std::vector<double>{1, 0, 0, 1, 0, 0})) << "type " << row.type;
    }
}

TEST(FilterDesign, CutFiltersLimitAndStoreTheirFrequency) {
    EXPECT_EQ(designed(5, 20000, 0, 0).getFrequency(), 12000.0f);
    EXPECT_EQ(designed(4, 30, 0, 0).getFrequency(), 50.0f);
    EXPECT_EQ(designed(4, 30000, 0, 0).getFrequency(), float(kRate / 2 - 50));
    EXPECT_EQ(designed(4, 5000, 0, 0).getFrequency(), 5000.0f);
}

TEST(FilterDesign, DesignsOnlyAfterAChange) {
    MDigitalFilter filter = designed(1, 1000, 6, 0.5);
    EXPECT_FALSE(filter.isDirty());
    filter.setFrequency(1000);
    filter.setGain(6);
    filter.setQ(0.5);
    filter.setFilterType(1);
    EXPECT_FALSE(filter.isDirty());
    // A value that rounds to the stored float is no change either.
    filter.setFrequency(1000.00001);
    EXPECT_FALSE(filter.isDirty());

    // Coefficients overwritten by hand stay until a parameter changes.
    const double flat[3] = {1, 0, 0};
    filter.setNumerator(flat);
    filter.updateCoefficients();
    EXPECT_EQ(filter.getNumerator()[0], 1.0);
    filter.setFrequency(2000);
    EXPECT_TRUE(filter.isDirty());
    filter.updateCoefficients();
    EXPECT_NE(filter.getNumerator()[0], 1.0);
    EXPECT_FALSE(filter.isDirty());
}

TEST(FilterDesign, ActiveFollowsEnabledAndGain) {
    struct Row {
        int32 type;
        double gain;
        bool enabled, active;
    };
    const Row rows[] = {
        {1, 0, true, false}, {1, 3, true, true},  {1, 3, false, false}, {8, 0, true, false},
        {4, 0, true, true},  {5, 0, true, true},  {6, 0, true, true},   {7, 0, true, true},
        {7, 0, false, false}, {3, -2, true, true}, {0, 0, true, false},
    };
    for (const Row& row : rows) {
        MDigitalFilter filter(2, 2);
        filter.setEnabled(row.enabled);
        filter.setGain(row.gain);
        filter.setFilterType(row.type);
        EXPECT_EQ(filter.isActive(), row.active) << "type " << row.type << " gain " << row.gain;
    }
}

TEST(FilterDesign, ResponseSpansTheRangeLogarithmically) {
    MDigitalFilter filter = designed(8, 1000, 9, 0.3);
    MComplex two[2];
    double low = 0, high = 0;
    filter.getResponse(two, 20, 20000, 2, low, high);
    EXPECT_NEAR(20 * std::log10(magnitude(two[0])), double(referenceDecibels(filter, 20)), 1e-12);
    EXPECT_NEAR(20 * std::log10(magnitude(two[1])), double(referenceDecibels(filter, 20000)), 1e-12);

    std::vector<MComplex> many(512);
    filter.getResponse(many.data(), 20, 20000, 512, low, high);
    double largest = 0;
    for (int32 i = 0; i < 512; ++i) {
        const double f = 20 * std::pow(1000.0, i / 511.0);
        EXPECT_NEAR(20 * std::log10(magnitude(many[size_t(i)])), double(referenceDecibels(filter, f)), 1e-9);
        largest = std::max(largest, magnitude(many[size_t(i)]));
    }
    EXPECT_EQ(high, largest);
    EXPECT_NEAR(20 * std::log10(high), 9, 0.05);
    EXPECT_GT(low, 0.99);
}

TEST(FilterDesign, ResponseIgnoresUnusableRequests) {
    MDigitalFilter filter = designed(1, 1000, 6, 0.5);
    MComplex out[2] = {{7, 7}, {7, 7}};
    double low = -5, high = -5;
    filter.getResponse(out, 20, 20000, 1, low, high);
    filter.getResponse(nullptr, 20, 20000, 2, low, high);
    filter.getResponse(out, 0, 20000, 2, low, high);
    MDigitalFilter noRate(2, 2);
    noRate.getResponse(out, 20, 20000, 2, low, high);
    EXPECT_EQ(out[0], MComplex(7, 7));
    EXPECT_EQ(low, -5);
}

// Every design over the parameter grid: finite coefficients, poles inside the
// unit circle. This also pins the feedback signs of the resonator.
TEST(FilterDesign, EveryGridDesignIsFiniteAndStable) {
    const double rates[] = {44100, 48000, 96000, 192000};
    const double gains[] = {-24, -6, 0, 6, 24};
    const double qs[] = {0, 0.5, 1};
    for (double rate : rates) {
        const double frequencies[] = {20, 1000, 0.45 * rate, rate / 2 - 50};
        for (int32 type = 0; type <= 14; ++type) {
            for (double f : frequencies) {
                for (double g : gains) {
                    for (double q : qs) {
                        MDigitalFilter filter = designed(type, f, g, q, rate);
                        for (double c : coefficients(filter)) ASSERT_TRUE(std::isfinite(c));
                        ASSERT_LT(poleRadius(filter), 1.0L)
                            << "type " << type << " f " << f << " g " << g << " q " << q << " rate " << rate;
                        const bool designsSomething = g != 0 || type == 0 || (type >= 4 && type <= 7);
                        if (f == 1000 && std::fabs(g) >= 6 && designsSomething) {
                            EXPECT_NE(coefficients(filter), (std::vector<double>{1, 0, 0, 1, 0, 0}))
                                << "type " << type << " g " << g << " q " << q << " rate " << rate;
                        }
                    }
                }
            }
        }
    }
}

TEST(FilterDesign, ResonatorPeaksNearItsFrequency) {
    // Wide settings lift the peak above the frequency; q 1 sits on it.
    struct Row {
        double q, lowest, highest;
    };
    for (const auto& [q, lowest, highest] : {Row{0, 1000, 8000}, Row{0.5, 1000, 5000}, Row{1, 1800, 2200}}) {
        MDigitalFilter filter = designed(0, 2000, 0, q);
        double peakFrequency = 0, peakDb = -1000;
        for (double f = 20; f < 20000; f *= 1.01) {
            const double db = double(referenceDecibels(filter, f));
            if (db > peakDb) peakDb = db, peakFrequency = f;
        }
        EXPECT_GT(peakFrequency, lowest) << "q " << q;
        EXPECT_LT(peakFrequency, highest) << "q " << q;
        EXPECT_LT(peakDb, 2) << "q " << q;
        EXPECT_GT(peakDb - referenceDecibels(filter, 20), 10) << "q " << q;
    }
}

TEST(FilterDesign, BandEdgeDesigns) {
    // The first-order section passes lows (its pole is positive) and the
    // two-section band-pass peaks between its edges.
    MDigitalFilter firstOrder(16, 0, 1000, kRate, 0);
    EXPECT_GT(referenceDecibels(firstOrder, 20), referenceDecibels(firstOrder, 15000) + 20);
    EXPECT_GT(firstOrder.getDenominator()[1], -1);
    EXPECT_LT(firstOrder.getDenominator()[1], 0);

    MDigitalFilter sections(20, 500, 2000, kRate, 0);
    EXPECT_LT(poleRadius(sections), 1.0L);
    EXPECT_NEAR(double(referenceDecibels(sections, 1000)), -1.5, 1.0);
    EXPECT_LT(referenceDecibels(sections, 20), -20);
    EXPECT_LT(referenceDecibels(sections, 20000), -15);

    // Edges 500 and 1500 Hz: the designs centre on 1000 Hz.
    struct Row {
        int32 type;
        double probe, lowestDb, highestDb;
    };
    const Row rows[] = {
        {17, 50, -0.1, 0.1},   {17, 15000, -200, -20}, {18, 15000, -0.1, 0.1}, {18, 50, -200, -20},
        {19, 1000, -0.1, 0.1}, {19, 20, -200, -20},    {21, 1000, -400, -40},  {21, 20, -0.1, 0.1},
        {22, 1000, -0.1, 0.1}, {22, 20000, -200, -15},
    };
    for (const Row& row : rows) {
        MDigitalFilter filter(row.type, 500, 1500, kRate, 0);
        EXPECT_LT(poleRadius(filter), 1.0L) << "type " << row.type;
        const double db = double(referenceDecibels(filter, row.probe));
        EXPECT_GE(db, row.lowestDb) << "type " << row.type << " at " << row.probe;
        EXPECT_LE(db, row.highestDb) << "type " << row.type << " at " << row.probe;
    }

    // Edges the design cannot take leave the flat section, never NaN.
    MDigitalFilter beyond(20, 0, 1000, kRate, 0);
    EXPECT_EQ(coefficients(beyond), (std::vector<double>{1, 0, 0, 1, 0, 0}));
    MDigitalFilter noRate(19, 100, 200, 0, 0);
    EXPECT_EQ(coefficients(noRate), (std::vector<double>{1, 0, 0, 1, 0, 0}));
}

TEST(FilterDesign, FirLowPassTaps) {
    for (int32 taps : {5, 6, 63}) {
        MDigitalFilter fir(15, 0, 4000, kRate, taps);
        EXPECT_FALSE(fir.isRecursive());
        ASSERT_EQ(fir.getCoefficientCount(), taps);
        const double* h = fir.getNumerator();
        double sum = 0;
        for (int32 k = 0; k < taps; ++k) {
            sum += h[k];
            EXPECT_DOUBLE_EQ(h[k], h[taps - 1 - k]);
            EXPECT_LE(h[k], h[taps / 2]);
        }
        EXPECT_NEAR(sum, 1, 1e-12);
    }
    MDigitalFilter one(15, 0, 4000, kRate, 0);
    EXPECT_EQ(one.getCoefficientCount(), 1);
    EXPECT_EQ(one.getNumerator()[0], 1.0);
    EXPECT_EQ(MDigitalFilter(15, 0, 4000, kRate, 1 << 30).getCoefficientCount(), MDigitalFilter::kMaxTaps);
}

TEST(FilterDesign, FirFiltersTheMiddleOfTheBlock) {
    for (int32 taps : {1, 4, 5, 63}) {
        MDigitalFilter fir(15, 0, 3000, kRate, taps);
        std::vector<float> block(200);
        for (size_t i = 0; i < block.size(); ++i) block[i] = float(std::sin(0.37 * double(i)) + 0.01 * double(i));
        const std::vector<float> input = block;
        ASSERT_TRUE(fir.processFir(block.data(), int32(block.size())));

        const int32 half = taps / 2;
        const double* h = fir.getNumerator();
        for (int32 i = 0; i < int32(block.size()); ++i) {
            if (i < half || i >= int32(block.size()) - half) {
                EXPECT_EQ(block[size_t(i)], input[size_t(i)]);
                continue;
            }
            float y = 0;
            for (int32 k = 0; k < taps; ++k) y = float(double(y) + double(input[size_t(i - half + k)]) * h[k]);
            EXPECT_EQ(block[size_t(i)], y) << "taps " << taps << " at " << i;
        }
    }
}

TEST(FilterDesign, FirRefusesShortBlocksAndRecursiveFilters) {
    MDigitalFilter fir(15, 0, 3000, kRate, 9);
    std::vector<float> block(8, 1.5f);
    EXPECT_FALSE(fir.processFir(block.data(), 8));
    EXPECT_EQ(block, std::vector<float>(8, 1.5f));
    EXPECT_FALSE(fir.processFir(nullptr, 100));
    MDigitalFilter biquad = designed(1, 1000, 6, 0.5);
    block.assign(100, 1.5f);
    EXPECT_FALSE(biquad.processFir(block.data(), 100));
    EXPECT_EQ(block, std::vector<float>(100, 1.5f));
}

TEST(FilterDesign, ComplexHelpers) {
    const MComplex c[3] = {{1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(evaluatePolynomial(c, 3, {2, 0}), MComplex(17, 0));
    EXPECT_EQ(divide({1, 1}, {0, 0}), MComplex(FLT_MAX, FLT_MAX));
    EXPECT_EQ(divide({4, 2}, {0, 2}), MComplex(1, -2));
    EXPECT_EQ(magnitude({3, 4}), 5);
    EXPECT_EQ(polynomialRatio(c, 3, c, 1, {1, 0}), MComplex(6, 0));
}
