// IntFloatConverterGeneric: every stored sample is read and written byte by
// byte (samples in files sit at any address), little-endian being the native
// order. Rounding is half away from zero and exact, without the error that
// adding 0.5 in single precision makes near 0.5 and above 2^23. A NaN sample
// stores silence and does not raise the peak.
#include "curves/optimised/intfloatconvertergeneric.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "native byte order is little-endian");

namespace {

int32_t clampedShift(int32_t shift) { return shift < 0 ? 0 : (shift > 31 ? 31 : shift); }

uint16_t reversedBytes(uint16_t word) { return __builtin_bswap16(word); }
uint32_t reversedBytes(uint32_t word) { return __builtin_bswap32(word); }

// Bytes of a stored sample as an unsigned word: little-endian when native,
// big-endian when swapped. Whole words go through memcpy, which compiles to
// one unaligned load or store.
template <int Bytes, bool Swapped>
uint32_t readWord(const uint8_t* p) {
    if constexpr (Bytes == 2 || Bytes == 4) {
        using Word = std::conditional_t<Bytes == 2, uint16_t, uint32_t>;
        Word word;
        std::memcpy(&word, p, Bytes);
        return Swapped ? uint32_t(reversedBytes(word)) : uint32_t(word);
    } else {
        uint32_t word = 0;
        for (int b = 0; b < Bytes; ++b) word |= uint32_t(p[Swapped ? Bytes - 1 - b : b]) << (8 * b);
        return word;
    }
}

template <int Bytes, bool Swapped>
void writeWord(uint8_t* p, uint32_t value) {
    if constexpr (Bytes == 2 || Bytes == 4) {
        using Word = std::conditional_t<Bytes == 2, uint16_t, uint32_t>;
        const Word word = Swapped ? reversedBytes(Word(value)) : Word(value);
        std::memcpy(p, &word, Bytes);
    } else {
        for (int b = 0; b < Bytes; ++b) p[Swapped ? Bytes - 1 - b : b] = uint8_t(value >> (8 * b));
    }
}

// Half away from zero, exact for every float inside the int32 range: in
// double precision v + 0.5 is exact, so truncation rounds correctly.
int32_t roundedHalfAway(float v) {
    const double wide = v;
    return int32_t(wide + std::copysign(0.5, wide));
}

// A format: its size, the float value of a stored sample, full scale for
// encoding, and how a scaled value is measured and stored. The peak is kept
// in the measured unit and converted back by peakResult.
struct S8 {
    static constexpr int kBytes = 1;
    static constexpr float kDecode = 1.0f / 128.0f;
    template <bool Swapped>
    static float read(const uint8_t* p, int32_t) { return float(int8_t(p[0])); }
    static float fullScale(int32_t) { return 128.0f; }
    static float measured(float v) { return v; }
    static float peakStart(float peak, float scale) { return peak * scale; }
    static float peakResult(float peak, float scale) { return peak / scale; }
    template <bool Swapped>
    static void store(uint8_t* p, float v, int32_t) {
        const int32_t value = v >= 127.0f ? 127 : (v < -128.0f ? -128 : (v != v ? 0 : int32_t(v)));
        p[0] = uint8_t(value);
    }
};

struct U8 : S8 {
    template <bool Swapped>
    static float read(const uint8_t* p, int32_t) { return float(int32_t(p[0]) - 128); }
    static float measured(float v) { return v + 128.0f; }
    static float peakStart(float peak, float) { return (peak + 1.0f) * 128.0f; }
    static float peakResult(float peak, float) { return peak / 128.0f - 1.0f; }
    template <bool Swapped>
    static void store(uint8_t* p, float u, int32_t) {
        const int32_t value = u >= 255.0f ? 255 : (u < 0.0f ? 0 : (u != u ? 128 : int32_t(u)));
        p[0] = uint8_t(value);
    }
};

struct S16 {
    static constexpr int kBytes = 2;
    static constexpr float kDecode = 1.0f / 32768.0f;
    template <bool Swapped>
    static float read(const uint8_t* p, int32_t) { return float(int16_t(readWord<2, Swapped>(p))); }
    static float fullScale(int32_t) { return 32768.0f; }
    static float measured(float v) { return v; }
    static float peakStart(float peak, float scale) { return peak * scale; }
    static float peakResult(float peak, float scale) { return peak / scale; }
    template <bool Swapped>
    static void store(uint8_t* p, float v, int32_t) {
        const int32_t value = v >= 32767.0f ? 32767 : (v < -32768.0f ? -32768 : (v != v ? 0 : roundedHalfAway(v)));
        writeWord<2, Swapped>(p, uint32_t(value));
    }
};

// 24-bit samples are scaled to the 32-bit range, rounded there, and stored as
// the three high bytes.
struct S24 {
    static constexpr int kBytes = 3;
    static constexpr float kDecode = 1.0f / 8388608.0f;
    template <bool Swapped>
    static float read(const uint8_t* p, int32_t) {
        return float(int32_t(readWord<3, Swapped>(p) << 8) >> 8);
    }
    static float fullScale(int32_t) { return 2147483648.0f; }
    static float measured(float v) { return v; }
    static float peakStart(float peak, float scale) { return peak * scale; }
    static float peakResult(float peak, float) { return peak * (1.0f / 8388608.0f) * (1.0f / 256.0f); }
    template <bool Swapped>
    static void store(uint8_t* p, float v, int32_t) {
        const int32_t wide = v >= 2147483392.0f ? 2147483392
                             : v < -2147483648.0f ? INT32_MIN
                             : v != v ? 0
                                      : roundedHalfAway(v);
        writeWord<3, Swapped>(p, uint32_t(wide >> 8));
    }
};

// 32-bit words hold 32 - shift valid bits, right-aligned.
struct S32 {
    static constexpr int kBytes = 4;
    static constexpr float kDecode = 1.0f / 2147483648.0f;
    template <bool Swapped>
    static float read(const uint8_t* p, int32_t shift) {
        return float(int32_t(readWord<4, Swapped>(p) << shift));
    }
    static float fullScale(int32_t shift) { return float(std::ldexp(1.0, 31 - shift)); }
    static float measured(float v) { return v; }
    static float peakStart(float peak, float scale) { return peak * scale; }
    static float peakResult(float peak, float scale) { return peak / scale; }
    template <bool Swapped>
    static void store(uint8_t* p, float v, int32_t shift) {
        const float scale = fullScale(shift);
        const int32_t value = v >= scale ? (INT32_MAX >> shift)
                              : v < -scale ? (INT32_MIN >> shift)
                              : v != v ? 0
                                       : roundedHalfAway(v);
        writeWord<4, Swapped>(p, uint32_t(value));
    }
};

struct Float {
    static constexpr int kBytes = 4;
    static constexpr float kDecode = 1.0f;
    template <bool Swapped>
    static float read(const uint8_t* p, int32_t) { return std::bit_cast<float>(readWord<4, Swapped>(p)); }
    static float fullScale(int32_t) { return 1.0f; }
    static float measured(float v) { return v; }
    static float peakStart(float peak, float) { return peak; }
    static float peakResult(float peak, float) { return peak; }
    template <bool Swapped>
    static void store(uint8_t* p, float v, int32_t) { writeWord<4, Swapped>(p, std::bit_cast<uint32_t>(v)); }
};

struct FloatClipped : Float {
    template <bool Swapped>
    static void store(uint8_t* p, float v, int32_t shift) {
        Float::store<Swapped>(p, v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v), shift);
    }
};

// ---- decoding

// Float at gain exactly 1 is moved, not multiplied: payloads stay as stored.
template <class Format, bool Swapped>
float decoded(const uint8_t* p, float factor, bool plainFloat, int32_t shift) {
    const float value = Format::template read<Swapped>(p, shift);
    return plainFloat ? value : value * factor;
}

template <class Format>
bool isPlainFloat(float gain) {
    return std::is_base_of_v<Float, Format> && gain == 1.0f;
}

template <class Format, bool Swapped>
void decodeMono(const void* source, float* destination, int32_t count, float gain, int32_t shift) {
    if (count <= 0) return;
    if (isPlainFloat<Format>(gain) && !Swapped) {
        std::memcpy(destination, source, size_t(count) * sizeof(float));
        return;
    }
    shift = clampedShift(shift);
    const auto* in = static_cast<const uint8_t*>(source);
    const float factor = gain * Format::kDecode;
    const bool plain = isPlainFloat<Format>(gain);
    for (int32_t i = 0; i < count; ++i)
        destination[i] = decoded<Format, Swapped>(in + i * Format::kBytes, factor, plain, shift);
}

template <class Format, bool Swapped>
void decodeStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight,
                  int32_t shift) {
    if (frames <= 0) return;
    shift = clampedShift(shift);
    const auto* in = static_cast<const uint8_t*>(source);
    const float factorLeft = gainLeft * Format::kDecode;
    const float factorRight = gainRight * Format::kDecode;
    const bool plain = isPlainFloat<Format>(gainLeft) && isPlainFloat<Format>(gainRight);
    for (int32_t i = 0; i < frames; ++i) {
        const uint8_t* frame = in + 2 * i * Format::kBytes;
        left[i] = decoded<Format, Swapped>(frame, factorLeft, plain, shift);
        right[i] = decoded<Format, Swapped>(frame + Format::kBytes, factorRight, plain, shift);
    }
}

// ---- encoding

// The gain ramp of one source, in full-scale units: sample i of n is scaled
// by (gainEnd - (n - 1 - i) * gainStep) * S, the last by gainEnd * S. A step
// of 0 is added once: adding it again would change nothing.
struct Ramp {
    Ramp(int32_t count, float gainEnd, float gainStep, float scale)
        : accumulator((gainEnd - float(count) * gainStep) * scale), step(gainStep * scale), steady(step == 0.0f) {
        if (steady) accumulator += step;
    }
    float next() { return steady ? accumulator : (accumulator += step); }

    float accumulator;
    float step;
    bool steady;
};

// The running peak of the measured values; NaN never raises it.
struct Peak {
    void take(float measured) {
        const float magnitude = std::fabs(measured);
        if (magnitude > value) value = magnitude;
    }
    float value;
};

void clearSamples(float* samples, int32_t count) {
    if (samples) std::memset(samples, 0, size_t(count) * sizeof(float));
}

template <class Format, bool Swapped>
void storeMeasured(uint8_t* out, float v, Peak& peak, int32_t shift) {
    const float measured = Format::measured(v);
    peak.take(measured);
    Format::template store<Swapped>(out, measured, shift);
}

template <class Format, bool Swapped>
float encodeMono(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak,
                 bool clear, int32_t shift) {
    shift = clampedShift(shift);
    if (count < 0) count = 0;
    const float scale = Format::fullScale(shift);
    Ramp ramp(count, gainEnd, gainStep, scale);
    Peak running{Format::peakStart(peak, scale)};
    auto* out = static_cast<uint8_t*>(destination);
    for (int32_t i = 0; i < count; ++i)
        storeMeasured<Format, Swapped>(out + i * Format::kBytes, ramp.next() * source[i], running, shift);
    if (clear) clearSamples(source, count);
    return Format::peakResult(running.value, scale);
}

// One value from both sources, stored in each destination present.
template <class Format, bool Swapped>
float encodeMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count,
                float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear,
                int32_t shift) {
    shift = clampedShift(shift);
    if (count < 0) count = 0;
    const float scale = Format::fullScale(shift);
    Ramp rampA(count, gainEndA, gainStepA, scale);
    Ramp rampB(count, gainEndB, gainStepB, scale);
    Peak running{Format::peakStart(peak, scale)};
    auto* out1 = static_cast<uint8_t*>(destination1);
    auto* out2 = static_cast<uint8_t*>(destination2);
    for (int32_t i = 0; i < count; ++i) {
        const float v = rampA.next() * sourceA[i] + rampB.next() * sourceB[i];
        storeMeasured<Format, Swapped>(out1 + i * Format::kBytes, v, running, shift);
        if (out2) Format::template store<Swapped>(out2 + i * Format::kBytes, Format::measured(v), shift);
    }
    if (clear) {
        clearSamples(sourceA, count);
        clearSamples(sourceB, count);
    }
    return Format::peakResult(running.value, scale);
}

template <class Format, bool Swapped>
void encodeStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft,
                  float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight,
                  bool clear, int32_t) {
    if (frames < 0) frames = 0;
    const float scale = Format::fullScale(0);
    Ramp rampLeft(frames, gainEndLeft, gainStepLeft, scale);
    Ramp rampRight(frames, gainEndRight, gainStepRight, scale);
    Peak runningLeft{peakLeft ? Format::peakStart(*peakLeft, scale) : 0.0f};
    Peak runningRight{peakRight ? Format::peakStart(*peakRight, scale) : 0.0f};
    auto* out = static_cast<uint8_t*>(destination);
    for (int32_t i = 0; i < frames; ++i) {
        uint8_t* frame = out + 2 * i * Format::kBytes;
        storeMeasured<Format, Swapped>(frame, rampLeft.next() * left[i], runningLeft, 0);
        storeMeasured<Format, Swapped>(frame + Format::kBytes, rampRight.next() * right[i], runningRight, 0);
    }
    if (clear) {
        clearSamples(left, frames);
        clearSamples(right, frames);
    }
    if (peakLeft) *peakLeft = Format::peakResult(runningLeft.value, scale);
    if (peakRight) *peakRight = Format::peakResult(runningRight.value, scale);
}

}  // namespace

void IntFloatConverterGeneric::release() { delete this; }

void IntFloatConverterGeneric::decodeS8(const void* source, float* destination, int32_t count, float gain) {
    decodeMono<S8, false>(source, destination, count, gain, 0);
}

void IntFloatConverterGeneric::decodeS8Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) {
    decodeStereo<S8, false>(source, left, right, frames, gainLeft, gainRight, 0);
}

void IntFloatConverterGeneric::decodeU8(const void* source, float* destination, int32_t count, float gain) {
    decodeMono<U8, false>(source, destination, count, gain, 0);
}

void IntFloatConverterGeneric::decodeU8Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) {
    decodeStereo<U8, false>(source, left, right, frames, gainLeft, gainRight, 0);
}

void IntFloatConverterGeneric::decodeS16(const void* source, float* destination, int32_t count, float gain) {
    decodeMono<S16, false>(source, destination, count, gain, 0);
}

void IntFloatConverterGeneric::decodeS16Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) {
    decodeStereo<S16, false>(source, left, right, frames, gainLeft, gainRight, 0);
}

void IntFloatConverterGeneric::decodeS16Swapped(const void* source, float* destination, int32_t count, float gain) {
    decodeMono<S16, true>(source, destination, count, gain, 0);
}

void IntFloatConverterGeneric::decodeS16SwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) {
    decodeStereo<S16, true>(source, left, right, frames, gainLeft, gainRight, 0);
}

void IntFloatConverterGeneric::decodeS24(const void* source, float* destination, int32_t count, float gain) {
    decodeMono<S24, false>(source, destination, count, gain, 0);
}

void IntFloatConverterGeneric::decodeS24Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) {
    decodeStereo<S24, false>(source, left, right, frames, gainLeft, gainRight, 0);
}

void IntFloatConverterGeneric::decodeS24Swapped(const void* source, float* destination, int32_t count, float gain) {
    decodeMono<S24, true>(source, destination, count, gain, 0);
}

void IntFloatConverterGeneric::decodeS24SwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) {
    decodeStereo<S24, true>(source, left, right, frames, gainLeft, gainRight, 0);
}

void IntFloatConverterGeneric::decodeS32(const void* source, float* destination, int32_t count, float gain, int32_t shift) {
    decodeMono<S32, false>(source, destination, count, gain, shift);
}

void IntFloatConverterGeneric::decodeS32Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight, int32_t shift) {
    decodeStereo<S32, false>(source, left, right, frames, gainLeft, gainRight, shift);
}

void IntFloatConverterGeneric::decodeS32Swapped(const void* source, float* destination, int32_t count, float gain, int32_t shift) {
    decodeMono<S32, true>(source, destination, count, gain, shift);
}

void IntFloatConverterGeneric::decodeS32SwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight, int32_t shift) {
    decodeStereo<S32, true>(source, left, right, frames, gainLeft, gainRight, shift);
}

void IntFloatConverterGeneric::decodeFloat(const void* source, float* destination, int32_t count, float gain) {
    decodeMono<Float, false>(source, destination, count, gain, 0);
}

void IntFloatConverterGeneric::decodeFloatStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) {
    decodeStereo<Float, false>(source, left, right, frames, gainLeft, gainRight, 0);
}

void IntFloatConverterGeneric::decodeFloatSwapped(const void* source, float* destination, int32_t count, float gain) {
    decodeMono<Float, true>(source, destination, count, gain, 0);
}

void IntFloatConverterGeneric::decodeFloatSwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) {
    decodeStereo<Float, true>(source, left, right, frames, gainLeft, gainRight, 0);
}

float IntFloatConverterGeneric::encodeFloatClipped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) {
    return encodeMono<FloatClipped, false>(source, destination, count, gainEnd, gainStep, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeFloatClippedSwapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) {
    return encodeMono<FloatClipped, true>(source, destination, count, gainEnd, gainStep, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeFloatClippedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) {
    return encodeMix<FloatClipped, false>(sourceA, sourceB, destination1, destination2, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeFloatClippedSwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) {
    return encodeMix<FloatClipped, true>(sourceA, sourceB, destination1, destination2, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeS8(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) {
    return encodeMono<S8, false>(source, destination, count, gainEnd, gainStep, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeS8Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) {
    return encodeMix<S8, false>(sourceA, sourceB, destination1, destination2, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeU8(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) {
    return encodeMono<U8, false>(source, destination, count, gainEnd, gainStep, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeU8Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) {
    return encodeMix<U8, false>(sourceA, sourceB, destination1, destination2, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeS16(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) {
    return encodeMono<S16, false>(source, destination, count, gainEnd, gainStep, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeS16Swapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) {
    return encodeMono<S16, true>(source, destination, count, gainEnd, gainStep, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeS16Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) {
    return encodeMix<S16, false>(sourceA, sourceB, destination1, destination2, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeS16SwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) {
    return encodeMix<S16, true>(sourceA, sourceB, destination1, destination2, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeS24(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) {
    return encodeMono<S24, false>(source, destination, count, gainEnd, gainStep, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeS24Swapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) {
    return encodeMono<S24, true>(source, destination, count, gainEnd, gainStep, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeS24Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) {
    return encodeMix<S24, false>(sourceA, sourceB, destination1, destination2, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeS24SwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) {
    return encodeMix<S24, true>(sourceA, sourceB, destination1, destination2, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeS32(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear, int32_t shift) {
    return encodeMono<S32, false>(source, destination, count, gainEnd, gainStep, peak, clear, shift);
}

float IntFloatConverterGeneric::encodeS32Swapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear, int32_t shift) {
    return encodeMono<S32, true>(source, destination, count, gainEnd, gainStep, peak, clear, shift);
}

float IntFloatConverterGeneric::encodeS32Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear, int32_t shift) {
    return encodeMix<S32, false>(sourceA, sourceB, destination1, destination2, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, shift);
}

float IntFloatConverterGeneric::encodeS32SwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear, int32_t shift) {
    return encodeMix<S32, true>(sourceA, sourceB, destination1, destination2, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, shift);
}

void IntFloatConverterGeneric::encodeS8Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) {
    encodeStereo<S8, false>(left, right, destination, frames, gainEndLeft, gainEndRight, gainStepLeft, gainStepRight, peakLeft, peakRight, clear, 0);
}

void IntFloatConverterGeneric::encodeU8Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) {
    encodeStereo<U8, false>(left, right, destination, frames, gainEndLeft, gainEndRight, gainStepLeft, gainStepRight, peakLeft, peakRight, clear, 0);
}

void IntFloatConverterGeneric::encodeS16Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) {
    encodeStereo<S16, false>(left, right, destination, frames, gainEndLeft, gainEndRight, gainStepLeft, gainStepRight, peakLeft, peakRight, clear, 0);
}

void IntFloatConverterGeneric::encodeS16SwappedStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) {
    encodeStereo<S16, true>(left, right, destination, frames, gainEndLeft, gainEndRight, gainStepLeft, gainStepRight, peakLeft, peakRight, clear, 0);
}

void IntFloatConverterGeneric::encodeS24Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) {
    encodeStereo<S24, false>(left, right, destination, frames, gainEndLeft, gainEndRight, gainStepLeft, gainStepRight, peakLeft, peakRight, clear, 0);
}

void IntFloatConverterGeneric::encodeS24SwappedStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) {
    encodeStereo<S24, true>(left, right, destination, frames, gainEndLeft, gainEndRight, gainStepLeft, gainStepRight, peakLeft, peakRight, clear, 0);
}

void IntFloatConverterGeneric::encodeFloatStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) {
    encodeStereo<Float, false>(left, right, destination, frames, gainEndLeft, gainEndRight, gainStepLeft, gainStepRight, peakLeft, peakRight, clear, 0);
}

void IntFloatConverterGeneric::encodeFloatSwappedStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) {
    encodeStereo<Float, true>(left, right, destination, frames, gainEndLeft, gainEndRight, gainStepLeft, gainStepRight, peakLeft, peakRight, clear, 0);
}

float IntFloatConverterGeneric::encodeFloatMix(float* sourceA, float* sourceB, void* destination, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) {
    return encodeMix<Float, false>(sourceA, sourceB, destination, nullptr, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeFloatSwappedMix(float* sourceA, float* sourceB, void* destination, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) {
    return encodeMix<Float, true>(sourceA, sourceB, destination, nullptr, count, gainEndA, gainEndB, gainStepA, gainStepB, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeFloat(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) {
    return encodeMono<Float, false>(source, destination, count, gainEnd, gainStep, peak, clear, 0);
}

float IntFloatConverterGeneric::encodeFloatSwapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) {
    return encodeMono<Float, true>(source, destination, count, gainEnd, gainStep, peak, clear, 0);
}

