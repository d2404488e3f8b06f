// Audio data from a file through every converter combination: the first
// bytes choose both formats, the gain and the rates, the rest is the block.
// The converter must refuse or finish without touching memory outside the
// blocks it was given, whatever the bytes hold, and never changes its source.
#include "audiofiles/audioconverter.h"
#include "curves/optimised/intfloatconvertergeneric.h"
#include "fuzztarget.h"

#include <cstdlib>
#include <vector>

namespace {

// A format byte: the sample kind (index into the tables below) and, in bit 3,
// the byte order. A shape byte: the channel count and, above it, the frame format.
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

LUMORA_FUZZ_SEEDS(audio_converter) {
    // Interleaved stereo of every stored kind to 16-bit and float targets, in
    // one block and one buffer per channel, down to mono, at other rates.
    struct Case {
        uint8 source, sourceShape, target, targetShape, options;
    };
    static const Case cases[] = {
        {2, 2, 5, 2, 0x00}, {3, 2, 2, 1, 0x15}, {1, 2, 2, 2, 0x10}, {4, 2, 5, 2 | 2 << 3, 0x30},
        {5, 2, 3, 2, 0x40}, {0, 1, 2, 1, 0x10}, {2 | 8, 2, 4 | 8, 2, 0x04}, {5, 2 | 2 << 3, 2, 2, 0x10},
    };
    fuzz::Seeds seeds;
    for (const Case& c : cases) {
        std::string seed{char(c.source), char(c.sourceShape), char(c.target), char(c.targetShape), char(c.options)};
        for (int i = 0; i < 96; ++i) seed.push_back(char(i * 37));
        seeds.push_back(seed);
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(audio_converter) {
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
    if (block != original) std::abort();
    AudioConverter::setIntFloatConverter(nullptr);
    return 0;
}
