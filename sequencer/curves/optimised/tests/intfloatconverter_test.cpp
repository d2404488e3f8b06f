// Sample conversion: the store rules of every format at their edges, the gain
// ramp and the peak, byte orders, and exhaustive round trips.
#include "curves/optimised/intfloatconvertergeneric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

IntFloatConverterGeneric converter;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

int32_t littleEndian(const uint8_t* p, int bytes) {
    uint32_t word = 0;
    for (int b = 0; b < bytes; ++b) word |= uint32_t(p[b]) << (8 * b);
    const int unused = 32 - 8 * bytes;
    return unused ? int32_t(word << unused) >> unused : int32_t(word);
}

// Encodes one sample with gain 1 (or the given gain) and answers the stored integer.
using Encoder = std::function<int32_t(float sample, float gain)>;

template <int Bytes>
Encoder mono(float (IntFloatConverter::*encode)(float*, void*, int32_t, float, float, float, bool)) {
    return [encode](float sample, float gain) {
        uint8_t out[Bytes];
        (converter.*encode)(&sample, out, 1, gain, 0.0f, -1.0f, false);
        return Bytes == 1 && encode == &IntFloatConverter::encodeU8 ? int32_t(out[0]) : littleEndian(out, Bytes);
    };
}

Encoder shifted(int32_t shift) {
    return [shift](float sample, float gain) {
        uint8_t out[4];
        converter.encodeS32(&sample, out, 1, gain, 0.0f, -1.0f, false, shift);
        return littleEndian(out, 4);
    };
}

struct EncodeCase {
    const char* what;
    Encoder encode;
    float sample;
    float gain;
    int32_t stored;
};

TEST(IntFloatConverter, EncodingFollowsEachFormatsStoreRule) {
    const Encoder s8 = mono<1>(&IntFloatConverter::encodeS8), u8 = mono<1>(&IntFloatConverter::encodeU8),
                  s16 = mono<2>(&IntFloatConverter::encodeS16), s24 = mono<3>(&IntFloatConverter::encodeS24);
    const float step24 = std::ldexp(1.0f, -23);
    const EncodeCase cases[] = {
        {"s16 full scale", s16, 1.0f, 1.0f, 32767},
        {"s16 negative full scale", s16, -1.0f, 1.0f, -32768},
        {"s16 half", s16, 0.5f, 1.0f, 16384},
        {"s16 v 0.25", s16, 0.25f / 32768.0f, 1.0f, 0},
        {"s16 v 0.5", s16, 0.5f / 32768.0f, 1.0f, 1},
        {"s16 v -0.5", s16, -0.5f / 32768.0f, 1.0f, -1},
        {"s16 just below a half", s16, 0.49999997f / 32768.0f, 1.0f, 0},
        {"s16 beyond full scale", s16, 2.0f, 1.0f, 32767},
        {"s16 NaN", s16, kNaN, 1.0f, 0},
        {"s8 full scale", s8, 1.0f, 1.0f, 127},
        {"s8 negative full scale", s8, -1.0f, 1.0f, -128},
        {"s8 truncates", s8, 1.5f / 128.0f, 1.0f, 1},
        {"s8 truncates toward zero", s8, -1.5f / 128.0f, 1.0f, -1},
        {"s8 NaN", s8, kNaN, 1.0f, 0},
        {"u8 zero", u8, 0.0f, 1.0f, 128},
        {"u8 full scale", u8, 1.0f, 1.0f, 255},
        {"u8 negative full scale", u8, -1.0f, 1.0f, 0},
        {"u8 zero at half gain", u8, 0.0f, 0.5f, 128},
        {"u8 NaN is silence", u8, kNaN, 1.0f, 128},
        {"s24 full scale", s24, 1.0f, 1.0f, 8388607},
        {"s24 negative full scale", s24, -1.0f, 1.0f, -8388608},
        {"s24 low byte dropped", s24, 0.6f * step24, 1.0f, 0},
        {"s24 low byte dropped below zero", s24, -0.6f * step24, 1.0f, -1},
        {"s24 NaN", s24, kNaN, 1.0f, 0},
        {"s32 shift 8 full scale", shifted(8), 1.0f, 1.0f, 8388607},
        {"s32 shift 8 negative full scale", shifted(8), -1.0f, 1.0f, -8388608},
        {"s32 shift 0 full scale", shifted(0), 1.0f, 1.0f, INT32_MAX},
        {"s32 shift 0 negative full scale", shifted(0), -1.0f, 1.0f, INT32_MIN},
        {"s32 odd value above 2^23", shifted(0), 8388609.0f * std::ldexp(1.0f, -31), 1.0f, 8388609},
        {"s32 just below a half", shifted(0), 0.49999997f * std::ldexp(1.0f, -31), 1.0f, 0},
        {"s32 shift beyond 31 is 31", shifted(40), 1.0f, 1.0f, 0},
        {"s32 NaN", shifted(8), kNaN, 1.0f, 0},
    };
    for (const EncodeCase& c : cases) EXPECT_EQ(c.encode(c.sample, c.gain), c.stored) << c.what;
}

TEST(IntFloatConverter, PeakIsMeasuredBeforeClippingAndAnsweredInFullScale) {
    float samples[] = {2.0f, kNaN, -0.5f};
    int16_t out[3];
    EXPECT_EQ(converter.encodeS16(samples, out, 3, 1.0f, 0.0f, -1.0f, false), 2.0f);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(converter.encodeS16(samples + 2, out, 1, 1.0f, 0.0f, 0.75f, false), 0.75f);

    uint8_t bytes[3];
    EXPECT_EQ(converter.encodeU8(samples + 2, bytes, 1, 1.0f, 0.0f, -1.0f, false), -0.5f);
    EXPECT_EQ(converter.encodeS24(samples, bytes, 1, 1.0f, 0.0f, -1.0f, false), 2.0f);
}

TEST(IntFloatConverter, NoSamplesAnswerTheStartingPeak) {
    float sample = 0.5f;
    uint8_t out[4] = {1, 2, 3, 4};
    EXPECT_EQ(converter.encodeS16(&sample, out, 0, 1.0f, 0.0f, 0.25f, true), 0.25f);
    EXPECT_EQ(converter.encodeS32(&sample, out, -5, 1.0f, 0.0f, 0.25f, true, 8), 0.25f);
    EXPECT_EQ(converter.encodeU8(&sample, out, -1, 1.0f, 0.0f, -1.0f, true), -1.0f);
    float left = 0.5f, right = 0.125f;
    converter.encodeS16Stereo(&sample, &sample, out, 0, 1.0f, 1.0f, 0.0f, 0.0f, &left, &right, true);
    EXPECT_EQ(left, 0.5f);
    EXPECT_EQ(right, 0.125f);
    EXPECT_EQ(sample, 0.5f);
    EXPECT_EQ(out[0], 1);
}

TEST(IntFloatConverter, TheGainRampEndsAtGainEnd) {
    float samples[] = {1.0f, 1.0f, 1.0f, 1.0f};
    float out[4];
    converter.encodeFloat(samples, out, 4, 1.0f, 0.25f, -1.0f, false);
    EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST(IntFloatConverter, DecodingScalesByTheFormatsFactor) {
    const uint8_t s24[] = {0x00, 0x00, 0x80, 0xff, 0xff, 0x7f};
    float out[2];
    converter.decodeS24(s24, out, 2, 1.0f);
    EXPECT_EQ(out[0], -1.0f);
    EXPECT_EQ(out[1], 8388607.0f / 8388608.0f);

    const uint8_t u8[] = {0, 255, 128};
    float u[3];
    converter.decodeU8(u8, u, 3, 1.0f);
    EXPECT_EQ(std::vector<float>(u, u + 3), (std::vector<float>{-1.0f, 127.0f / 128.0f, 0.0f}));

    const uint8_t s32[] = {0x00, 0x00, 0x40, 0x00};  // 2^22
    converter.decodeS32(s32, out, 1, 1.0f, 8);
    EXPECT_EQ(out[0], 0.5f);

    const uint8_t s16[] = {0x00, 0x40, 0x00, 0xc0};  // 16384, -16384
    float left, right;
    converter.decodeS16Stereo(s16, &left, &right, 1, 2.0f, 0.5f);
    EXPECT_EQ(left, 1.0f);
    EXPECT_EQ(right, -0.25f);
}

TEST(IntFloatConverter, FloatAtGainOneKeepsEveryBit) {
    const uint32_t payload = 0x7fc0abcdu;
    float in[2];
    std::memcpy(&in[0], &payload, 4);
    in[1] = -0.0f;
    float out[2];
    converter.decodeFloat(in, out, 2, 1.0f);
    EXPECT_EQ(std::memcmp(in, out, sizeof in), 0);
    uint8_t swapped[8];
    for (int i = 0; i < 8; ++i) swapped[i] = reinterpret_cast<const uint8_t*>(in)[(i / 4) * 4 + 3 - i % 4];
    converter.decodeFloatSwapped(swapped, out, 2, 1.0f);
    EXPECT_EQ(std::memcmp(in, out, sizeof in), 0);
}

// Each sample's bytes reversed.
std::vector<uint8_t> reversedSamples(const std::vector<uint8_t>& bytes, int size) {
    std::vector<uint8_t> reversed(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) reversed[i] = bytes[(i / size) * size + size - 1 - i % size];
    return reversed;
}

TEST(IntFloatConverter, SwappedFormsEqualNativeFormsOnReversedBytes) {
    std::vector<uint8_t> bytes(96);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 37 + 11);
    using Decode = void (IntFloatConverter::*)(const void*, float*, int32_t, float);
    const struct {
        Decode native, swapped;
        int size;
    } pairs[] = {{&IntFloatConverter::decodeS16, &IntFloatConverter::decodeS16Swapped, 2},
                 {&IntFloatConverter::decodeS24, &IntFloatConverter::decodeS24Swapped, 3},
                 {&IntFloatConverter::decodeFloat, &IntFloatConverter::decodeFloatSwapped, 4}};
    for (const auto& pair : pairs) {
        const int32_t count = int32_t(bytes.size()) / pair.size;
        std::vector<float> native(static_cast<size_t>(count)), swapped(static_cast<size_t>(count));
        (converter.*pair.native)(bytes.data(), native.data(), count, 0.5f);
        (converter.*pair.swapped)(reversedSamples(bytes, pair.size).data(), swapped.data(), count, 0.5f);
        EXPECT_EQ(std::memcmp(native.data(), swapped.data(), native.size() * 4), 0) << pair.size;
    }
    std::vector<float> native(24), swapped(24);
    converter.decodeS32(bytes.data(), native.data(), 24, 1.0f, 4);
    converter.decodeS32Swapped(reversedSamples(bytes, 4).data(), swapped.data(), 24, 1.0f, 4);
    EXPECT_EQ(native, swapped);

    float samples[8] = {0.1f, -0.9f, 0.33f, 1.5f, -2.0f, 0.0f, 0.7f, -0.001f};
    std::vector<uint8_t> out(24), outSwapped(24);
    converter.encodeS24(samples, out.data(), 8, 0.9f, 0.01f, -1.0f, false);
    converter.encodeS24Swapped(samples, outSwapped.data(), 8, 0.9f, 0.01f, -1.0f, false);
    EXPECT_EQ(reversedSamples(out, 3), outSwapped);
    converter.encodeS32(samples, out.data(), 6, 0.9f, 0.0f, -1.0f, false, 8);
    converter.encodeS32Swapped(samples, outSwapped.data(), 6, 0.9f, 0.0f, -1.0f, false, 8);
    EXPECT_EQ(reversedSamples(out, 4), outSwapped);
}

TEST(IntFloatConverter, AMixStoresOneValueInBothDestinations) {
    float a[] = {0.25f, 0.5f}, b[] = {0.5f, -1.0f};
    int16_t first[2], second[2];
    const float peak = converter.encodeS16Mix(a, b, first, second, 2, 1.0f, 0.5f, 0.0f, 0.0f, -1.0f, true);
    EXPECT_EQ(first[0], 16384);
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(std::memcmp(first, second, sizeof first), 0);
    EXPECT_EQ(peak, 0.5f);
    EXPECT_EQ(a[1], 0.0f);
    EXPECT_EQ(b[0], 0.0f);

    float c[] = {0.25f, 0.5f}, d[] = {0.5f, 2.0f};
    float one[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    converter.encodeFloatMix(c, d, one, 2, 1.0f, 1.0f, 0.0f, 0.0f, -1.0f, false);
    EXPECT_EQ(std::vector<float>(one, one + 4), (std::vector<float>{0.75f, 2.5f, 9.0f, 9.0f}));
    EXPECT_EQ(c[0], 0.25f);  // not cleared
}

TEST(IntFloatConverter, StereoInterleavesAndReportsEachChannelsPeak) {
    float left[] = {0.5f, -1.0f}, right[] = {0.25f, 0.0f};
    int16_t out[4];
    float peakLeft = -1.0f;
    converter.encodeS16Stereo(left, right, out, 2, 1.0f, 1.0f, 0.0f, 0.0f, &peakLeft, nullptr, true);
    EXPECT_EQ(std::vector<int16_t>(out, out + 4), (std::vector<int16_t>{16384, 8192, -32768, 0}));
    EXPECT_EQ(peakLeft, 1.0f);
    EXPECT_EQ(left[0], 0.0f);
    EXPECT_EQ(right[0], 0.0f);
}

TEST(IntFloatConverter, SamplesAtAnyByteAddress) {
    alignas(8) uint8_t bytes[40] = {};
    for (int i = 0; i < 40; ++i) bytes[i] = uint8_t(i * 13);
    float decoded[8];
    converter.decodeS16(bytes + 1, decoded, 8, 1.0f);
    converter.decodeS32Stereo(bytes + 3, decoded, decoded + 4, 4, 1.0f, 1.0f, 0);
    converter.decodeFloatSwapped(bytes + 1, decoded, 8, 0.5f);
    float samples[8] = {0.5f, -0.5f, 0.25f, 1.0f, -1.0f, 0.125f, 0.0f, 0.75f};
    converter.encodeS16(samples, bytes + 1, 8, 1.0f, 0.0f, -1.0f, false);
    EXPECT_EQ(littleEndian(bytes + 1, 2), 16384);
    converter.encodeS32(samples, bytes + 3, 8, 1.0f, 0.0f, -1.0f, false, 0);
    converter.encodeFloat(samples, bytes + 5, 8, 1.0f, 0.0f, -1.0f, false);
    float back;
    std::memcpy(&back, bytes + 5, 4);
    EXPECT_EQ(back, 0.5f);
}

TEST(IntFloatConverter, EveryInt16AndInt24SurvivesARoundTrip) {
    constexpr int32_t kChunk = 4096;
    std::vector<uint8_t> stored(kChunk * 3), again(kChunk * 3);
    std::vector<float> samples(kChunk);
    for (int bytes : {2, 3}) {
        const int32_t lowest = bytes == 2 ? -32768 : -8388608;
        const int32_t total = bytes == 2 ? 65536 : 16777216;
        for (int32_t first = 0; first < total; first += kChunk) {
            for (int32_t i = 0; i < kChunk; ++i) {
                const uint32_t value = uint32_t(lowest + first + i);
                for (int b = 0; b < bytes; ++b) stored[size_t(i * bytes + b)] = uint8_t(value >> (8 * b));
            }
            if (bytes == 2) {
                converter.decodeS16(stored.data(), samples.data(), kChunk, 1.0f);
                converter.encodeS16(samples.data(), again.data(), kChunk, 1.0f, 0.0f, -1.0f, false);
            } else {
                converter.decodeS24(stored.data(), samples.data(), kChunk, 1.0f);
                converter.encodeS24(samples.data(), again.data(), kChunk, 1.0f, 0.0f, -1.0f, false);
            }
            ASSERT_EQ(std::memcmp(stored.data(), again.data(), size_t(kChunk * bytes)), 0) << bytes << " " << first;
        }
    }
}

}  // namespace
