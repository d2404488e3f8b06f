// IntFloatConverter: turns stored samples (signed or unsigned 8-bit, 16-bit,
// packed 24-bit, 32-bit with an alignment shift, float; native or swapped
// byte order; mono, interleaved stereo or a mix of two sources) into float
// buffers and back.
//
// Decoding multiplies each stored value by gain times the format's decoding
// factor (1/128, 2^-15, 2^-23, 2^-31, 1). Encoding scales by a gain ramp that
// ends at gainEnd on the last sample, measures the peak before clipping,
// clips and rounds by the format's rule, and answers the peak relative to
// full scale (a peak above 1 tells the input went beyond it). With clear the
// sources hold 0.0 afterwards. Counts of 0 or less convert nothing; shifts
// are clamped to 0...31. Source and destination buffers do not overlap; the
// stored side may sit at any byte address.
//
// Every operation is [thread-safe] and [audio-thread] safe.
#pragma once

#include "curves/optimised/basemodule.h"

class IntFloatConverter : public BaseModule {
public:
    virtual void decodeS8(const void* source, float* destination, int32_t count, float gain) = 0;
    virtual void decodeS8Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) = 0;
    virtual void decodeU8(const void* source, float* destination, int32_t count, float gain) = 0;
    virtual void decodeU8Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) = 0;
    virtual void decodeS16(const void* source, float* destination, int32_t count, float gain) = 0;
    virtual void decodeS16Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) = 0;
    virtual void decodeS16Swapped(const void* source, float* destination, int32_t count, float gain) = 0;
    virtual void decodeS16SwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) = 0;
    virtual void decodeS24(const void* source, float* destination, int32_t count, float gain) = 0;
    virtual void decodeS24Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) = 0;
    virtual void decodeS24Swapped(const void* source, float* destination, int32_t count, float gain) = 0;
    virtual void decodeS24SwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) = 0;
    virtual void decodeS32(const void* source, float* destination, int32_t count, float gain, int32_t shift) = 0;
    virtual void decodeS32Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight, int32_t shift) = 0;
    virtual void decodeS32Swapped(const void* source, float* destination, int32_t count, float gain, int32_t shift) = 0;
    virtual void decodeS32SwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight, int32_t shift) = 0;
    virtual void decodeFloat(const void* source, float* destination, int32_t count, float gain) = 0;
    virtual void decodeFloatStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) = 0;
    virtual void decodeFloatSwapped(const void* source, float* destination, int32_t count, float gain) = 0;
    virtual void decodeFloatSwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) = 0;
    virtual float encodeFloatClipped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) = 0;
    virtual float encodeFloatClippedSwapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) = 0;
    virtual float encodeFloatClippedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) = 0;
    virtual float encodeFloatClippedSwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) = 0;
    virtual float encodeS8(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) = 0;
    virtual float encodeS8Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) = 0;
    virtual float encodeU8(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) = 0;
    virtual float encodeU8Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) = 0;
    virtual float encodeS16(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) = 0;
    virtual float encodeS16Swapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) = 0;
    virtual float encodeS16Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) = 0;
    virtual float encodeS16SwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) = 0;
    virtual float encodeS24(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) = 0;
    virtual float encodeS24Swapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) = 0;
    virtual float encodeS24Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) = 0;
    virtual float encodeS24SwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) = 0;
    virtual float encodeS32(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear, int32_t shift) = 0;
    virtual float encodeS32Swapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear, int32_t shift) = 0;
    virtual float encodeS32Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear, int32_t shift) = 0;
    virtual float encodeS32SwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear, int32_t shift) = 0;
    virtual void encodeS8Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) = 0;
    virtual void encodeU8Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) = 0;
    virtual void encodeS16Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) = 0;
    virtual void encodeS16SwappedStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) = 0;
    virtual void encodeS24Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) = 0;
    virtual void encodeS24SwappedStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) = 0;
    virtual void encodeFloatStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) = 0;
    virtual void encodeFloatSwappedStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) = 0;
    virtual float encodeFloatMix(float* sourceA, float* sourceB, void* destination, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) = 0;
    virtual float encodeFloatSwappedMix(float* sourceA, float* sourceB, void* destination, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) = 0;
    virtual float encodeFloat(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) = 0;
    virtual float encodeFloatSwapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) = 0;

protected:
    ~IntFloatConverter() = default;
};
