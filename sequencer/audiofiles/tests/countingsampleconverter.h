// A stand-in for the process-wide IntFloatConverter: it counts every call and
// converts at a steady gain with the stored-format rules (scaling, clipping
// and rounding), enough for the audio converter's paths. Installed for the
// life of the object.
#pragma once

#include "audiofiles/audioconverter.h"
#include "curves/optimised/intfloatconverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

class CountingSampleConverter final : public IntFloatConverter {
public:
    enum class Stored { kS8, kU8, kS16, kS24, kS32, kFloat };

    CountingSampleConverter() { AudioConverter::setIntFloatConverter(this); }
    ~CountingSampleConverter() { AudioConverter::setIntFloatConverter(nullptr); }

    int32 calls = 0;

    static int32 widthOf(Stored kind) {
        switch (kind) {
            case Stored::kS8:
            case Stored::kU8: return 1;
            case Stored::kS16: return 2;
            case Stored::kS24: return 3;
            default: return 4;
        }
    }

    // The stored value as a float at full scale 1.
    static float load(Stored kind, bool swapped, const uint8* p) {
        uint8 b[4];
        const int32 w = widthOf(kind);
        for (int32 i = 0; i < w; ++i) b[i] = swapped ? p[w - 1 - i] : p[i];
        switch (kind) {
            case Stored::kS8: return float(int8(b[0])) / 128.0f;
            case Stored::kU8: return float(int32(b[0]) - 128) / 128.0f;
            case Stored::kS16: return float(int16(uint16(b[0] | b[1] << 8))) / 32768.0f;
            case Stored::kS24: return float(int32(uint32(b[0]) << 8 | uint32(b[1]) << 16 | uint32(b[2]) << 24) >> 8) / 8388608.0f;
            case Stored::kS32: {
                int32 v;
                std::memcpy(&v, b, 4);
                return float(double(v) / 2147483648.0);
            }
            default: {
                float v;
                std::memcpy(&v, b, 4);
                return v;
            }
        }
    }

    static double roundHalfAway(double v) { return v >= 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5); }

    static void store(Stored kind, bool swapped, uint8* p, float x) {
        uint8 b[4] = {};
        switch (kind) {
            case Stored::kS8: b[0] = uint8(int8(std::clamp(std::trunc(double(x) * 128), -128.0, 127.0))); break;
            case Stored::kU8: b[0] = uint8(std::clamp(std::trunc(double(x) * 128 + 128), 0.0, 255.0)); break;
            case Stored::kS16: {
                const auto v = int16(std::clamp(roundHalfAway(double(x) * 32768), -32768.0, 32767.0));
                std::memcpy(b, &v, 2);
                break;
            }
            case Stored::kS24: {
                const auto v = uint32(int32(std::clamp(roundHalfAway(double(x) * 2147483648.0), -2147483648.0, 2147483392.0)));
                b[0] = uint8(v >> 8);
                b[1] = uint8(v >> 16);
                b[2] = uint8(v >> 24);
                break;
            }
            case Stored::kS32: {
                const auto v = int32(std::clamp(roundHalfAway(double(x) * 2147483648.0), -2147483648.0, 2147483647.0));
                std::memcpy(b, &v, 4);
                break;
            }
            default: std::memcpy(b, &x, 4); break;
        }
        const int32 w = widthOf(kind);
        for (int32 i = 0; i < w; ++i) p[i] = swapped ? b[w - 1 - i] : b[i];
    }

    void decodeRun(Stored kind, bool swapped, const void* source, float* out, int32 count, float gain) {
        ++calls;
        const auto* in = static_cast<const uint8*>(source);
        for (int32 i = 0; i < count; ++i) out[i] = load(kind, swapped, in + i * widthOf(kind)) * gain;
    }
    void decodeStereoRun(Stored kind, bool swapped, const void* source, float* l, float* r, int32 frames, float gl, float gr) {
        ++calls;
        const auto* in = static_cast<const uint8*>(source);
        const int32 w = widthOf(kind);
        for (int32 i = 0; i < frames; ++i) {
            l[i] = load(kind, swapped, in + 2 * i * w) * gl;
            r[i] = load(kind, swapped, in + (2 * i + 1) * w) * gr;
        }
    }
    float encodeRun(Stored kind, bool swapped, const float* in, void* dest, int32 count, float gain, float peak) {
        ++calls;
        auto* out = static_cast<uint8*>(dest);
        for (int32 i = 0; i < count; ++i) store(kind, swapped, out + i * widthOf(kind), in[i] * gain);
        return peak;
    }
    void encodeStereoRun(Stored kind, bool swapped, const float* l, const float* r, void* dest, int32 frames, float gl, float gr) {
        ++calls;
        auto* out = static_cast<uint8*>(dest);
        const int32 w = widthOf(kind);
        for (int32 i = 0; i < frames; ++i) {
            store(kind, swapped, out + 2 * i * w, l[i] * gl);
            store(kind, swapped, out + (2 * i + 1) * w, r[i] * gr);
        }
    }

#define DECODE(name, kind, swapped)                                                                  \
    void name(const void* s, float* d, int32_t n, float g) override { decodeRun(kind, swapped, s, d, n, g); }
#define DECODE32(name, swapped)                                                                      \
    void name(const void* s, float* d, int32_t n, float g, int32_t) override { decodeRun(Stored::kS32, swapped, s, d, n, g); }
#define DECODE_STEREO(name, kind, swapped)                                                           \
    void name(const void* s, float* l, float* r, int32_t n, float gl, float gr) override {           \
        decodeStereoRun(kind, swapped, s, l, r, n, gl, gr);                                          \
    }
#define DECODE32_STEREO(name, swapped)                                                               \
    void name(const void* s, float* l, float* r, int32_t n, float gl, float gr, int32_t) override {  \
        decodeStereoRun(Stored::kS32, swapped, s, l, r, n, gl, gr);                                  \
    }
#define ENCODE(name, kind, swapped)                                                                  \
    float name(float* s, void* d, int32_t n, float g, float, float peak, bool) override {            \
        return encodeRun(kind, swapped, s, d, n, g, peak);                                           \
    }
#define ENCODE32(name, swapped)                                                                      \
    float name(float* s, void* d, int32_t n, float g, float, float peak, bool, int32_t) override {   \
        return encodeRun(Stored::kS32, swapped, s, d, n, g, peak);                                   \
    }
#define ENCODE_STEREO(name, kind, swapped)                                                           \
    void name(float* l, float* r, void* d, int32_t n, float gl, float gr, float, float, float*, float*, bool) override { \
        encodeStereoRun(kind, swapped, l, r, d, n, gl, gr);                                          \
    }
// The mixes are not used by the audio converter: counted only.
#define MIX(name)                                                                                    \
    float name(float*, float*, void*, void*, int32_t, float, float, float, float, float peak, bool) override { \
        ++calls;                                                                                     \
        return peak;                                                                                 \
    }
#define MIX32(name)                                                                                  \
    float name(float*, float*, void*, void*, int32_t, float, float, float, float, float peak, bool, int32_t) override { \
        ++calls;                                                                                     \
        return peak;                                                                                 \
    }
#define MIX1(name)                                                                                   \
    float name(float*, float*, void*, int32_t, float, float, float, float, float peak, bool) override { \
        ++calls;                                                                                     \
        return peak;                                                                                 \
    }

    DECODE(decodeS8, Stored::kS8, false)
    DECODE_STEREO(decodeS8Stereo, Stored::kS8, false)
    DECODE(decodeU8, Stored::kU8, false)
    DECODE_STEREO(decodeU8Stereo, Stored::kU8, false)
    DECODE(decodeS16, Stored::kS16, false)
    DECODE_STEREO(decodeS16Stereo, Stored::kS16, false)
    DECODE(decodeS16Swapped, Stored::kS16, true)
    DECODE_STEREO(decodeS16SwappedStereo, Stored::kS16, true)
    DECODE(decodeS24, Stored::kS24, false)
    DECODE_STEREO(decodeS24Stereo, Stored::kS24, false)
    DECODE(decodeS24Swapped, Stored::kS24, true)
    DECODE_STEREO(decodeS24SwappedStereo, Stored::kS24, true)
    DECODE32(decodeS32, false)
    DECODE32_STEREO(decodeS32Stereo, false)
    DECODE32(decodeS32Swapped, true)
    DECODE32_STEREO(decodeS32SwappedStereo, true)
    DECODE(decodeFloat, Stored::kFloat, false)
    DECODE_STEREO(decodeFloatStereo, Stored::kFloat, false)
    DECODE(decodeFloatSwapped, Stored::kFloat, true)
    DECODE_STEREO(decodeFloatSwappedStereo, Stored::kFloat, true)
    ENCODE(encodeFloatClipped, Stored::kFloat, false)
    ENCODE(encodeFloatClippedSwapped, Stored::kFloat, true)
    MIX(encodeFloatClippedMix)
    MIX(encodeFloatClippedSwappedMix)
    ENCODE(encodeS8, Stored::kS8, false)
    MIX(encodeS8Mix)
    ENCODE(encodeU8, Stored::kU8, false)
    MIX(encodeU8Mix)
    ENCODE(encodeS16, Stored::kS16, false)
    ENCODE(encodeS16Swapped, Stored::kS16, true)
    MIX(encodeS16Mix)
    MIX(encodeS16SwappedMix)
    ENCODE(encodeS24, Stored::kS24, false)
    ENCODE(encodeS24Swapped, Stored::kS24, true)
    MIX(encodeS24Mix)
    MIX(encodeS24SwappedMix)
    ENCODE32(encodeS32, false)
    ENCODE32(encodeS32Swapped, true)
    MIX32(encodeS32Mix)
    MIX32(encodeS32SwappedMix)
    ENCODE_STEREO(encodeS8Stereo, Stored::kS8, false)
    ENCODE_STEREO(encodeU8Stereo, Stored::kU8, false)
    ENCODE_STEREO(encodeS16Stereo, Stored::kS16, false)
    ENCODE_STEREO(encodeS16SwappedStereo, Stored::kS16, true)
    ENCODE_STEREO(encodeS24Stereo, Stored::kS24, false)
    ENCODE_STEREO(encodeS24SwappedStereo, Stored::kS24, true)
    ENCODE_STEREO(encodeFloatStereo, Stored::kFloat, false)
    ENCODE_STEREO(encodeFloatSwappedStereo, Stored::kFloat, true)
    MIX1(encodeFloatMix)
    MIX1(encodeFloatSwappedMix)
    ENCODE(encodeFloat, Stored::kFloat, false)
    ENCODE(encodeFloatSwapped, Stored::kFloat, true)

#undef DECODE
#undef DECODE32
#undef DECODE_STEREO
#undef DECODE32_STEREO
#undef ENCODE
#undef ENCODE32
#undef ENCODE_STEREO
#undef MIX
#undef MIX32
#undef MIX1
};
