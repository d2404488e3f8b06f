// Stored samples from a file, decoded by every decoding operation and encoded
// back: any bytes at any address, counts taken from the input's length.
#include "curves/optimised/intfloatconvertergeneric.h"
#include "fuzztarget.h"

#include <vector>

LUMORA_FUZZ_SEEDS(int_float_converter) {
    // Each shift class, over samples of every width that reach full scale.
    fuzz::Seeds seeds;
    for (const char shift : {0, 8, 31, 39}) {
        std::string seed(1, shift);
        for (int i = 0; i < 64; ++i) seed.push_back(char(i % 2 ? 0x7F - i : 0x80 + i));
        seeds.push_back(seed);
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(int_float_converter) {
    if (size < 2) return 0;
    static IntFloatConverterGeneric converter;
    const int32_t shift = data[0] % 40;  // shifts beyond 31 included
    const uint8_t* samples = data + 1;   // deliberately off any boundary
    const size_t bytes = size - 1;
    const float gain = 0.5f + float(data[0] & 3);

    auto count = [bytes](size_t sampleSize) { return int32_t(bytes / sampleSize); };
    std::vector<float> left(bytes + 1), right(bytes + 1);
    std::vector<uint8_t> out(4 * bytes + 8);

    converter.decodeS8(samples, left.data(), count(1), gain);
    converter.decodeU8Stereo(samples, left.data(), right.data(), count(2), gain, gain);
    converter.decodeS16Swapped(samples, left.data(), count(2), gain);
    converter.decodeS24Stereo(samples, left.data(), right.data(), count(6), gain, gain);
    converter.decodeS24Swapped(samples, left.data(), count(3), gain);
    converter.decodeS32(samples, left.data(), count(4), gain, shift);
    converter.decodeS32SwappedStereo(samples, left.data(), right.data(), count(8), gain, gain, shift);
    converter.decodeFloatSwapped(samples, left.data(), count(4), gain);
    converter.decodeFloatStereo(samples, left.data(), right.data(), count(8), 1.0f, 1.0f);

    // The decoded floats (NaN and infinities among them) go back out.
    const int32_t n = count(4);
    converter.decodeFloat(samples, left.data(), n, 1.0f);
    converter.encodeS16(left.data(), out.data() + 1, n, gain, 0.01f, -1.0f, false);
    converter.encodeS24SwappedMix(left.data(), right.data(), out.data(), out.data() + 1, n, 1.0f, gain, 0.0f, 0.0f,
                                  -1.0f, false);
    converter.encodeS32(left.data(), out.data() + 3, n, gain, 0.0f, -1.0f, false, shift);
    converter.encodeU8(left.data(), out.data(), n, gain, 0.0f, -1.0f, false);
    float peakLeft = 0.0f;
    converter.encodeS8Stereo(left.data(), right.data(), out.data(), n, 1.0f, 1.0f, 0.0f, 0.0f, &peakLeft, nullptr,
                             true);
    return 0;
}
