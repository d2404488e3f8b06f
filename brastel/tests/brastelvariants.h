// The three implementations of the buffer primitives that the tests run side
// by side, and small buffer helpers for bitwise comparisons.
#pragma once

#include "../brastelprescott.h"
#include "curves/optimised/brastelgeneric.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct BrastelVariant {
    const char* name;
    Brastel* (*make)();
};

inline const BrastelVariant kBrastelVariants[] = {
    {"Generic", [] { return static_cast<Brastel*>(new BrastelGeneric); }},
    {"PIII", [] { return static_cast<Brastel*>(new BrastelPIII(new BrastelGeneric)); }},
    {"Prescott", [] { return static_cast<Brastel*>(new BrastelPrescott(new BrastelGeneric)); }},
};

struct ReleaseModule {
    void operator()(Brastel* module) const { module->release(); }
};
using BrastelPtr = std::unique_ptr<Brastel, ReleaseModule>;

// Samples of a block followed by guard samples that must stay untouched.
struct GuardedBuffer {
    static constexpr int kGuard = 8;
    static constexpr float kGuardValue = -12345.0f;

    explicit GuardedBuffer(int32_t count, float fill = 0.0f) : samples(size_t(count) + kGuard, kGuardValue) {
        for (int32_t i = 0; i < count; ++i) samples[size_t(i)] = fill;
        size = count;
    }
    float* data() { return samples.data(); }
    float& operator[](int32_t i) { return samples[size_t(i)]; }
    bool guardsIntact() const {
        for (size_t i = size_t(size); i < samples.size(); ++i)
            if (samples[i] != kGuardValue) return false;
        return true;
    }

    std::vector<float> samples;
    int32_t size = 0;
};

inline std::vector<float> randomSamples(int32_t count, uint32_t seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::vector<float> samples(size_t(count) + 1);
    for (float& s : samples) s = value(generator);
    return samples;
}

inline uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float floatOfBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline bool sameBits(const float* a, const float* b, int32_t count) {
    return count <= 0 || std::memcmp(a, b, size_t(count) * sizeof(float)) == 0;
}
