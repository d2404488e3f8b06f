// The 52 conversion operations against each other: every mix, stereo and
// swapped form gives what its mono, native form gives on the same samples.
#include "curves/optimised/intfloatconvertergeneric.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

IntFloatConverterGeneric converter;
using C = IntFloatConverter;

using EncodeMono = std::function<float(float*, void*, int32_t, float, float, float, bool)>;
using EncodeMix = std::function<float(float*, float*, void*, void*, int32_t, float, float, float, float, float, bool)>;
using EncodeStereo =
    std::function<void(float*, float*, void*, int32_t, float, float, float, float, float*, float*, bool)>;
using DecodeMono = std::function<void(const void*, float*, int32_t, float)>;
using DecodeStereo = std::function<void(const void*, float*, float*, int32_t, float, float)>;

// One byte order of one format; empty entries do not exist for it.
struct Forms {
    EncodeMono mono;
    EncodeMix mix;
    EncodeStereo stereo;
    DecodeMono decode;
    DecodeStereo decodeStereo;
};

struct Format {
    const char* name;
    int size;
    Forms native, swapped;
};

#define ENC(op) [](auto... a) { return converter.op(a...); }
#define ENC32(op) [](auto... a) { return converter.op(a..., 8); }
#define MIX1(op) [](float* a, float* b, void* d, void*, auto... r) { return converter.op(a, b, d, r...); }

std::vector<Format> formats() {
    return {
        {"s8", 1, {ENC(encodeS8), ENC(encodeS8Mix), ENC(encodeS8Stereo), ENC(decodeS8), ENC(decodeS8Stereo)}, {}},
        {"u8", 1, {ENC(encodeU8), ENC(encodeU8Mix), ENC(encodeU8Stereo), ENC(decodeU8), ENC(decodeU8Stereo)}, {}},
        {"s16", 2,
         {ENC(encodeS16), ENC(encodeS16Mix), ENC(encodeS16Stereo), ENC(decodeS16), ENC(decodeS16Stereo)},
         {ENC(encodeS16Swapped), ENC(encodeS16SwappedMix), ENC(encodeS16SwappedStereo), ENC(decodeS16Swapped),
          ENC(decodeS16SwappedStereo)}},
        {"s24", 3,
         {ENC(encodeS24), ENC(encodeS24Mix), ENC(encodeS24Stereo), ENC(decodeS24), ENC(decodeS24Stereo)},
         {ENC(encodeS24Swapped), ENC(encodeS24SwappedMix), ENC(encodeS24SwappedStereo), ENC(decodeS24Swapped),
          ENC(decodeS24SwappedStereo)}},
        {"s32", 4, {ENC32(encodeS32), ENC32(encodeS32Mix), {}, ENC32(decodeS32), ENC32(decodeS32Stereo)},
         {ENC32(encodeS32Swapped), ENC32(encodeS32SwappedMix), {}, ENC32(decodeS32Swapped),
          ENC32(decodeS32SwappedStereo)}},
        {"float clipped", 4, {ENC(encodeFloatClipped), ENC(encodeFloatClippedMix), {}, {}, {}},
         {ENC(encodeFloatClippedSwapped), ENC(encodeFloatClippedSwappedMix), {}, {}, {}}},
        {"float", 4,
         {ENC(encodeFloat), MIX1(encodeFloatMix), ENC(encodeFloatStereo), ENC(decodeFloat), ENC(decodeFloatStereo)},
         {ENC(encodeFloatSwapped), MIX1(encodeFloatSwappedMix), ENC(encodeFloatSwappedStereo),
          ENC(decodeFloatSwapped), ENC(decodeFloatSwappedStereo)}},
    };
}

constexpr int32_t kCount = 19;

std::vector<float> samples(float scale) {
    std::vector<float> values(kCount);
    for (int32_t i = 0; i < kCount; ++i) values[size_t(i)] = scale * float((i * 7) % 13 - 6) / 5.0f;
    return values;
}

std::vector<uint8_t> reversed(std::vector<uint8_t> bytes, int size) {
    for (size_t at = 0; at + size_t(size) <= bytes.size(); at += size_t(size))
        std::reverse(bytes.begin() + long(at), bytes.begin() + long(at) + size);
    return bytes;
}

std::vector<uint8_t> encodedMono(const Forms& forms, std::vector<float> values, float gain, float step,
                                 float* peak) {
    std::vector<uint8_t> out(size_t(kCount) * 4, 0xee);
    *peak = forms.mono(values.data(), out.data(), kCount, gain, step, -1.0f, false);
    return out;
}

TEST(IntFloatConverterForms, MixStereoAndSwappedFormsAgreeWithTheMonoForm) {
    for (const Format& format : formats()) {
        const size_t bytes = size_t(kCount) * size_t(format.size);
        for (const Forms* forms : {&format.native, &format.swapped}) {
            if (!forms->mono) continue;
            SCOPED_TRACE(std::string(format.name) + (forms == &format.swapped ? " swapped" : ""));
            float peak = 0.0f;
            const std::vector<uint8_t> mono = encodedMono(*forms, samples(1.0f), 0.8f, 0.02f, &peak);

            // A mix with a silent second source.
            std::vector<float> a = samples(1.0f), silent(kCount, 0.0f);
            std::vector<uint8_t> first(bytes, 0xee), second(bytes + 4, 0xee);
            const float mixPeak = forms->mix(a.data(), silent.data(), first.data(), second.data(), kCount, 0.8f, 0.3f,
                                             0.02f, 0.0f, -1.0f, true);
            EXPECT_EQ(std::memcmp(first.data(), mono.data(), bytes), 0);
            EXPECT_EQ(mixPeak, peak);
            EXPECT_EQ(a, std::vector<float>(kCount, 0.0f));
            const bool oneDestination = second[0] == 0xee;
            if (!oneDestination) {
                EXPECT_EQ(std::memcmp(second.data(), mono.data(), bytes), 0);
            }
            EXPECT_EQ(second[bytes], 0xee);

            if (forms->stereo) {
                float rightPeak = 0.0f;
                const std::vector<uint8_t> right = encodedMono(*forms, samples(0.5f), 1.2f, -0.01f, &rightPeak);
                std::vector<float> l = samples(1.0f), r = samples(0.5f);
                std::vector<uint8_t> both(bytes * 2);
                float peaks[2] = {-1.0f, -1.0f};
                forms->stereo(l.data(), r.data(), both.data(), kCount, 0.8f, 1.2f, 0.02f, -0.01f, &peaks[0],
                              &peaks[1], false);
                for (int32_t i = 0; i < kCount; ++i) {
                    const size_t size = size_t(format.size);
                    EXPECT_EQ(std::memcmp(&both[2 * size_t(i) * size], &mono[size_t(i) * size], size), 0) << i;
                    EXPECT_EQ(std::memcmp(&both[(2 * size_t(i) + 1) * size], &right[size_t(i) * size], size), 0) << i;
                }
                EXPECT_EQ(peaks[0], peak);
                EXPECT_EQ(peaks[1], rightPeak);
                EXPECT_EQ(l, samples(1.0f));
            }

            if (forms->decode) {
                std::vector<float> decoded(kCount), left(kCount / 2), rightChannel(kCount / 2);
                forms->decode(mono.data(), decoded.data(), kCount, 0.75f);
                forms->decodeStereo(mono.data(), left.data(), rightChannel.data(), kCount / 2, 0.75f, 0.75f);
                for (int32_t i = 0; i < kCount / 2; ++i) {
                    EXPECT_EQ(left[size_t(i)], decoded[size_t(2 * i)]) << i;
                    EXPECT_EQ(rightChannel[size_t(i)], decoded[size_t(2 * i + 1)]) << i;
                }
            }
        }
        if (!format.swapped.mono) continue;
        float peak = 0.0f, swappedPeak = 0.0f;
        const std::vector<uint8_t> native = encodedMono(format.native, samples(1.5f), 1.0f, 0.0f, &peak);
        const std::vector<uint8_t> swapped = encodedMono(format.swapped, samples(1.5f), 1.0f, 0.0f, &swappedPeak);
        EXPECT_EQ(std::vector<uint8_t>(swapped.begin(), swapped.begin() + long(bytes)),
                  reversed(std::vector<uint8_t>(native.begin(), native.begin() + long(bytes)), format.size))
            << format.name;
        EXPECT_EQ(peak, swappedPeak) << format.name;
        if (format.native.decode) {
            std::vector<float> fromNative(kCount), fromSwapped(kCount);
            format.native.decode(native.data(), fromNative.data(), kCount, 0.5f);
            format.swapped.decode(swapped.data(), fromSwapped.data(), kCount, 0.5f);
            EXPECT_EQ(fromNative, fromSwapped) << format.name;
        }
    }
}

TEST(IntFloatConverterForms, ClippedFloatStaysWithinFullScale) {
    float values[] = {1.5f, -3.0f, 0.25f};
    float out[3];
    EXPECT_EQ(converter.encodeFloatClipped(values, out, 3, 1.0f, 0.0f, -1.0f, false), 3.0f);
    EXPECT_EQ(std::vector<float>(out, out + 3), (std::vector<float>{1.0f, -1.0f, 0.25f}));
    converter.encodeFloat(values, out, 3, 1.0f, 0.0f, -1.0f, false);
    EXPECT_EQ(out[1], -3.0f);
}

}  // namespace
