// IntFloatConverterGeneric: the portable sample conversion, one template per
// argument shape instantiated for every format and byte order.
#pragma once

#include "curves/optimised/intfloatconverter.h"

class IntFloatConverterGeneric final : public IntFloatConverter {
public:
    void release() override;

    void decodeS8(const void* source, float* destination, int32_t count, float gain) override;
    void decodeS8Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) override;
    void decodeU8(const void* source, float* destination, int32_t count, float gain) override;
    void decodeU8Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) override;
    void decodeS16(const void* source, float* destination, int32_t count, float gain) override;
    void decodeS16Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) override;
    void decodeS16Swapped(const void* source, float* destination, int32_t count, float gain) override;
    void decodeS16SwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) override;
    void decodeS24(const void* source, float* destination, int32_t count, float gain) override;
    void decodeS24Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) override;
    void decodeS24Swapped(const void* source, float* destination, int32_t count, float gain) override;
    void decodeS24SwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) override;
    void decodeS32(const void* source, float* destination, int32_t count, float gain, int32_t shift) override;
    void decodeS32Stereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight, int32_t shift) override;
    void decodeS32Swapped(const void* source, float* destination, int32_t count, float gain, int32_t shift) override;
    void decodeS32SwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight, int32_t shift) override;
    void decodeFloat(const void* source, float* destination, int32_t count, float gain) override;
    void decodeFloatStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) override;
    void decodeFloatSwapped(const void* source, float* destination, int32_t count, float gain) override;
    void decodeFloatSwappedStereo(const void* source, float* left, float* right, int32_t frames, float gainLeft, float gainRight) override;
    float encodeFloatClipped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) override;
    float encodeFloatClippedSwapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) override;
    float encodeFloatClippedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) override;
    float encodeFloatClippedSwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) override;
    float encodeS8(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) override;
    float encodeS8Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) override;
    float encodeU8(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) override;
    float encodeU8Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) override;
    float encodeS16(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) override;
    float encodeS16Swapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) override;
    float encodeS16Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) override;
    float encodeS16SwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) override;
    float encodeS24(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) override;
    float encodeS24Swapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) override;
    float encodeS24Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) override;
    float encodeS24SwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) override;
    float encodeS32(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear, int32_t shift) override;
    float encodeS32Swapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear, int32_t shift) override;
    float encodeS32Mix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear, int32_t shift) override;
    float encodeS32SwappedMix(float* sourceA, float* sourceB, void* destination1, void* destination2, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear, int32_t shift) override;
    void encodeS8Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) override;
    void encodeU8Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) override;
    void encodeS16Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) override;
    void encodeS16SwappedStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) override;
    void encodeS24Stereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) override;
    void encodeS24SwappedStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) override;
    void encodeFloatStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) override;
    void encodeFloatSwappedStereo(float* left, float* right, void* destination, int32_t frames, float gainEndLeft, float gainEndRight, float gainStepLeft, float gainStepRight, float* peakLeft, float* peakRight, bool clear) override;
    float encodeFloatMix(float* sourceA, float* sourceB, void* destination, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) override;
    float encodeFloatSwappedMix(float* sourceA, float* sourceB, void* destination, int32_t count, float gainEndA, float gainEndB, float gainStepA, float gainStepB, float peak, bool clear) override;
    float encodeFloat(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) override;
    float encodeFloatSwapped(float* source, void* destination, int32_t count, float gainEnd, float gainStep, float peak, bool clear) override;
};
