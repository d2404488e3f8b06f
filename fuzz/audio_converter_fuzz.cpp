// Audio data from a file through every converter combination: the first
// bytes choose both formats, the gain and the rates, the rest is the block.
// The converter must refuse or finish without touching memory outside the
// blocks it was given, whatever the bytes hold.
#include "audiofiles/audioconverter.h"
#include "curves/optimised/intfloatconvertergeneric.h"

#include <cstdint>
#include <vector>

namespace {

AudioConverter::Format formatFrom(uint8 code, uint8 shape, float rate) {
    static const int16 sizes[] = {8, 8, 16, 24, 32, 32, 12, 0};
    static const int32 sampleFormats[] = {0, 1, 1, 1, 1, 2, 1, 2};
    const int32 kind = code & 7;
    const int16 channels = int16(shape & 7);  // 0 included
    const int16 width = int16(sizes[kind] == 24 ? 3 : sizes[kind] / 8);
    return {rate, int16(width * channels), sizes[kind], sampleFormats[kind], int16((code >> 3) & 1), channels,
            int32((shape >> 3) % 3)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    static IntFloatConverterGeneric generic;
    AudioConverter::setIntFloatConverter(&generic);
    static const float rates[] = {44100.0f, 48000.0f, 22050.0f, 96000.0f};
    const AudioConverter::Format source = formatFrom(data[0], data[1], rates[data[4] & 3]);
    const AudioConverter::Format target = formatFrom(data[2], data[3], rates[(data[4] >> 2) & 3]);
    const bool last = (data[4] & 0x10) != 0;
    std::vector<uint8> block(data + 5, data + size);
    const int32 sourceFrame = source.frameSize > 0 ? source.frameSize : 1;
    int32 frames = int32(block.size()) / sourceFrame;

    // Room for four times the input at the target's frame size, in one block
    // or one buffer per channel.
    const int32 capacity = 4 * frames + 256;
    const int32 targetFrame = target.frameSize > 0 ? target.frameSize : 1;
    std::vector<uint8> out(size_t(capacity) * size_t(targetFrame));
    std::vector<std::vector<uint8>> planes(size_t(target.channelCount > 0 ? target.channelCount : 0),
                                           std::vector<uint8>(size_t(capacity) * 4));
    std::vector<uint8*> pointers;
    for (auto& plane : planes) pointers.push_back(plane.data());
    void* targetBlock = target.frameFormat == 2 ? static_cast<void*>(pointers.data()) : out.data();
    if (target.frameFormat == 2 && pointers.empty()) targetBlock = out.data();

    AudioConverter converter((data[4] & 0x20) != 0);
    converter.setSource(source);
    converter.setTarget(target);
    converter.gain = (data[4] & 0x40) ? 2.5f : 1.0f;
    const std::vector<uint8> original = block;
    converter.convert(targetBlock, block.data(), frames, last, capacity);
    if (block != original) __builtin_trap();  // the source is never changed
    AudioConverter::setIntFloatConverter(nullptr);
    return 0;
}
