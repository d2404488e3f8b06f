// The sample-format converter: which path a combination takes, the sample,
// channel, gain and layout steps, and the combinations it refuses.
#include "audiofiles/audioconverter.h"
#include "countingsampleconverter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Step = AudioConverter::Step;
using Format = AudioConverter::Format;

Format format(float rate, int16 sampleSize, int32 sampleFormat, int16 channels, int16 byteOrder = 0,
              int32 frameFormat = 0) {
    const int16 width = int16(sampleSize == 24 ? 3 : sampleSize / 8);
    return {rate, int16(width * channels), sampleSize, sampleFormat, byteOrder, channels, frameFormat};
}

Format int16Format(int16 channels, float rate = 44100.0f) { return format(rate, 16, 1, channels); }

// Host-order samples of any width, sign-extended on the way out.
void putSample(std::vector<uint8>& bytes, int32 index, int32 width, int64 value) {
    for (int32 b = 0; b < width; ++b) bytes[size_t(index * width + b)] = uint8(uint64(value) >> (8 * b));
}

int64 getSample(const std::vector<uint8>& bytes, int32 index, int32 width, bool isSigned) {
    uint64 v = 0;
    for (int32 b = 0; b < width; ++b) v |= uint64(bytes[size_t(index * width + b)]) << (8 * b);
    if (isSigned && width < 8 && (v >> (8 * width - 1)) & 1) v |= ~uint64(0) << (8 * width);
    return int64(v);
}

class AudioConverterTest : public ::testing::Test {
protected:
    // Converts samples (host order) and answers the target's samples.
    bool run(const Format& from, const Format& to, const std::vector<int64>& in, std::vector<int64>& out,
             float gain = 1.0f) {
        const int32 inWidth = from.frameSize / from.channelCount;
        const int32 outWidth = to.frameSize / to.channelCount;
        std::vector<uint8> source(in.size() * size_t(inWidth));
        for (size_t i = 0; i < in.size(); ++i) putSample(source, int32(i), inWidth, in[i]);
        int32 frames = int32(in.size()) / from.channelCount;
        std::vector<uint8> target(size_t(frames) * size_t(to.frameSize) + 1024);
        AudioConverter converter(false);
        converter.setSource(from);
        converter.setTarget(to);
        converter.gain = gain;
        if (!converter.convert(target.data(), source.data(), frames, false)) return false;
        out.clear();
        for (int32 i = 0; i < frames * to.channelCount; ++i)
            out.push_back(getSample(target, i, outWidth, !(to.sampleSize == 8 && to.sampleFormat == 0)));
        return true;
    }

    CountingSampleConverter primitives;
};

struct PathCase {
    const char* name;
    Format from;
    Format to;
    float gain;
    std::vector<Step> steps;
    int32 primitiveCalls;
};

TEST_F(AudioConverterTest, EachCombinationTakesItsPath) {
    const PathCase cases[] = {
        {"16-bit big-endian stereo to float, gain", format(44100, 16, 1, 2, 1), format(44100, 32, 2, 2), 0.5f,
         {Step::kFastPath}, 1},
        {"interleaved stereo split into planar float", format(44100, 24, 1, 2), format(44100, 32, 2, 2, 0, 1), 1.0f,
         {Step::kFastPath}, 1},
        {"planar float joined into big-endian 16-bit", format(44100, 32, 2, 2, 0, 1), format(44100, 16, 1, 2, 1),
         1.0f, {Step::kFastPath}, 1},
        {"float to 8-bit unsigned", format(44100, 32, 2, 1), format(44100, 8, 0, 1), 1.0f, {Step::kFastPath}, 1},
        {"mono 16-bit up in rate and channels", int16Format(1, 44100), int16Format(2, 48000), 1.0f,
         {Step::kChannels, Step::kRate, Step::kCopy}, 0},
        {"24-bit stereo down to 16-bit mono", format(48000, 24, 1, 2), format(44100, 16, 1, 1), 1.0f,
         {Step::kRate, Step::kSample, Step::kChannels}, 2},
        {"planar float into 32-bit integers has no joining primitive", format(44100, 32, 2, 2, 0, 1),
         format(44100, 32, 1, 2), 1.0f, {Step::kLayoutIn, Step::kSample}, 1},
        {"planar 16-bit interleaved", format(44100, 16, 1, 2, 0, 1), int16Format(2), 1.0f, {Step::kLayoutIn}, 0},
        {"8-bit unsigned to signed", format(44100, 8, 0, 1), format(44100, 8, 1, 1), 1.0f, {Step::kSample}, 0},
        {"byte order only", int16Format(2), format(44100, 16, 1, 2, 1), 1.0f, {Step::kCopy, Step::kSwapOut}, 0},
        {"big-endian 16-bit with gain", format(44100, 16, 1, 1, 1), int16Format(1), 2.0f,
         {Step::kSwapIn, Step::kCopy, Step::kGain}, 0},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        primitives.calls = 0;
        AudioConverter converter(true);
        converter.setSource(c.from);
        converter.setTarget(c.to);
        converter.gain = c.gain;
        int32 frames = 256;
        std::vector<uint8> source(size_t(frames) * size_t(c.from.frameSize), 1);
        std::vector<uint8> target(size_t(2 * frames + 256) * size_t(c.to.frameSize));
        ASSERT_TRUE(converter.convert(target.data(), source.data(), frames, false));
        const auto steps = converter.getLastSteps();
        EXPECT_EQ(std::vector<Step>(steps.begin(), steps.end()), c.steps);
        EXPECT_EQ(primitives.calls, c.primitiveCalls);
    }
}

TEST_F(AudioConverterTest, FastPathDeliversScaledFloats) {
    AudioConverter converter(false);
    converter.setSource(format(44100, 16, 1, 2, 1));
    converter.setTarget(format(44100, 32, 2, 2));
    converter.gain = 0.5f;
    const uint8 bigEndian[] = {0x40, 0x00, 0xC0, 0x00};  // 16384, -16384
    float out[2] = {};
    int32 frames = 1;
    ASSERT_TRUE(converter.convert(out, bigEndian, frames, false));
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.25f);
}

struct SampleCase {
    const char* name;
    int16 fromSize;
    int32 fromFormat;
    int16 toSize;
    int32 toFormat;
    int64 input;
    int64 expected;
};

TEST_F(AudioConverterTest, SampleStepFollowsTheRules) {
    const SampleCase cases[] = {
        {"16 to 24 times 256", 16, 1, 24, 1, 0x1234, 0x123400},
        {"16 to 24 negative", 16, 1, 24, 1, -2, -512},
        {"16 to 8 unsigned, lowest", 16, 1, 8, 0, -32768, 0},
        {"16 to 8 unsigned, (s + 32768) / 256", 16, 1, 8, 0, 255, 128},
        {"16 to 8 unsigned, -1", 16, 1, 8, 0, -1, 127},
        {"16 to 8 signed keeps the high byte", 16, 1, 8, 1, -300, -2},
        {"8 unsigned to 16, lowest", 8, 0, 16, 1, 0, -32768},
        {"8 unsigned to 16", 8, 0, 16, 1, 200, 72 * 256},
        {"8 unsigned to 24", 8, 0, 24, 1, 127, -65536},
        {"8 signed to 16", 8, 1, 16, 1, -3, -768},
        {"8 signed to unsigned adds 128", 8, 1, 8, 0, -128, 0},
        {"8 unsigned to signed", 8, 0, 8, 1, 255, 127},
        {"24 to 16 keeps the top two bytes", 24, 1, 16, 1, 0x123456, 0x1234},
        {"24 to 8 unsigned", 24, 1, 8, 0, -0x800000, 0},
        {"32 to 8 unsigned, top byte of s + 2^31", 32, 1, 8, 0, 0x7FFFFFFF, 0xFF},
        {"32 to 8 unsigned, zero", 32, 1, 8, 0, 0, 0x80},
        {"32 to 8 unsigned, lowest", 32, 1, 8, 0, -2147483648LL, 0},
        {"32 to 24 keeps the top three bytes", 32, 1, 24, 1, 0x12345678, 0x123456},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int64> out;
        ASSERT_TRUE(run(format(44100, c.fromSize, c.fromFormat, 1), format(44100, c.toSize, c.toFormat, 1), {c.input}, out));
        EXPECT_EQ(out, std::vector<int64>{c.expected});
    }
}

TEST_F(AudioConverterTest, UnlistedSampleConversionsFail) {
    std::vector<int64> out;
    EXPECT_FALSE(run(int16Format(1), format(44100, 32, 1, 1), {1}, out)) << "16-bit into 32-bit integers";
    // An 8-bit source that claims float samples is not silently passed on.
    EXPECT_FALSE(run(format(44100, 8, 2, 1), format(44100, 32, 2, 1), {1}, out));
    EXPECT_EQ(primitives.calls, 0);
}

TEST_F(AudioConverterTest, IntegerGainSaturates) {
    std::vector<int64> out;
    ASSERT_TRUE(run(int16Format(1), int16Format(1), {30000, -30000, 100}, out, 2.0f));
    EXPECT_EQ(out, (std::vector<int64>{32767, -32768, 200}));
    ASSERT_TRUE(run(format(44100, 24, 1, 1), format(44100, 24, 1, 1), {0x700000, -0x700000}, out, 4.0f));
    EXPECT_EQ(out, (std::vector<int64>{0x7FFFFF, -0x800000}));
    ASSERT_TRUE(run(format(44100, 32, 1, 1), format(44100, 32, 1, 1), {0x70000000, 7}, out, 3.0f));
    EXPECT_EQ(out, (std::vector<int64>{2147483647, 21}));
    ASSERT_TRUE(run(format(44100, 8, 1, 1), format(44100, 8, 1, 1), {-100, 3}, out, 1.5f));
    EXPECT_EQ(out, (std::vector<int64>{-128, 4}));
}

TEST_F(AudioConverterTest, UnsignedSilenceStaysAtAnyGain) {
    for (float gain : {0.0f, 0.5f, 2.0f, -3.0f}) {
        std::vector<int64> out;
        ASSERT_TRUE(run(format(44100, 8, 0, 1), format(44100, 8, 0, 1), {128, 130}, out, gain));
        EXPECT_EQ(out[0], 128) << gain;
    }
}

struct ChannelCase {
    const char* name;
    int16 from;
    int16 to;
    std::vector<int64> frame;
    std::vector<int64> expected;
};

TEST_F(AudioConverterTest, ChannelStepFoldsAndRepeats) {
    const ChannelCase cases[] = {
        {"six to two averages groups of three", 6, 2, {1, 2, 3, 4, 5, 6}, {2, 5}},
        {"averages truncate", 6, 2, {1, 2, 4, -1, -2, -4}, {2, -2}},
        {"five to two keeps the first two", 5, 2, {7, 8, 9, 10, 11}, {7, 8}},
        {"stereo to mono", 2, 1, {100, 201}, {150}},
        {"two to four repeats each", 2, 4, {1, 2}, {1, 1, 2, 2}},
        {"mono to stereo", 1, 2, {-5}, {-5, -5}},
        {"two to three repeats the last", 2, 3, {1, 2}, {1, 2, 2}},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int64> out;
        ASSERT_TRUE(run(int16Format(c.from), int16Format(c.to), c.frame, out));
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(AudioConverterTest, TwentyFourBitChannelsOnlyInWholeMultiples) {
    std::vector<int64> out;
    EXPECT_FALSE(run(format(44100, 24, 1, 5), format(44100, 24, 1, 2), {1, 2, 3, 4, 5}, out));
    ASSERT_TRUE(run(format(44100, 24, 1, 4), format(44100, 24, 1, 2), {100, 200, -8388608, -8388608}, out));
    EXPECT_EQ(out, (std::vector<int64>{150, -8388608}));
    ASSERT_TRUE(run(format(44100, 24, 1, 2), format(44100, 24, 1, 1), {8388607, 8388607}, out));
    EXPECT_EQ(out, (std::vector<int64>{8388607}));
    ASSERT_TRUE(run(format(44100, 24, 1, 1), format(44100, 24, 1, 2), {-7}, out));
    EXPECT_EQ(out, (std::vector<int64>{-7, -7}));
}

TEST_F(AudioConverterTest, RefusesChannelCountsBelowOne) {
    for (int16 channels : {int16(0), int16(-2)}) {
        AudioConverter converter(false);
        Format empty = int16Format(2);
        empty.channelCount = channels;
        empty.frameSize = 0;
        int16 samples[4] = {1, 2, 3, 4};
        int16 out[8] = {};
        int32 frames = 2;
        converter.setSource(int16Format(2));
        converter.setTarget(empty);
        EXPECT_FALSE(converter.convert(out, samples, frames, false));
        converter.setSource(empty);
        converter.setTarget(int16Format(2));
        EXPECT_FALSE(converter.convert(out, samples, frames, false));
    }
}

TEST_F(AudioConverterTest, LayoutStepsSplitAndJoin) {
    // Planar in one block to interleaved, and interleaved to a pointer array.
    std::vector<int64> out;
    ASSERT_TRUE(run(format(44100, 16, 1, 2, 0, 1), int16Format(2), {1, 2, 3, 10, 20, 30}, out));
    EXPECT_EQ(out, (std::vector<int64>{1, 10, 2, 20, 3, 30}));

    AudioConverter converter(false);
    converter.setSource(int16Format(2));
    converter.setTarget(format(44100, 16, 1, 2, 0, 2));
    const int16 interleaved[] = {1, 10, 2, 20};
    int16 left[2] = {};
    int16 right[2] = {};
    int16* planes[] = {left, right};
    int32 frames = 2;
    ASSERT_TRUE(converter.convert(planes, interleaved, frames, false));
    EXPECT_EQ(left[1], 2);
    EXPECT_EQ(right[0], 10);

    converter.setSource(format(44100, 24, 1, 2, 0, 1));
    converter.setTarget(format(44100, 24, 1, 2));
    uint8 block[12] = {};
    uint8 target[12] = {};
    frames = 2;
    EXPECT_FALSE(converter.convert(target, block, frames, false)) << "planar 24-bit";
}

TEST_F(AudioConverterTest, BigEndianSourceIsLeftAsGiven) {
    const std::vector<uint8> original = {0x12, 0x34, 0xAB, 0xCD};
    std::vector<uint8> source = original;
    int16 out[2] = {};
    AudioConverter converter(false);
    converter.setSource(format(44100, 16, 1, 2, 1));
    converter.setTarget(int16Format(2));
    converter.gain = 0.5f;
    int32 frames = 1;
    ASSERT_TRUE(converter.convert(out, source.data(), frames, false));
    EXPECT_EQ(source, original);
    EXPECT_EQ(out[0], 0x1234 / 2);
    EXPECT_EQ(out[1], int16(0xABCD) / 2);
}

TEST_F(AudioConverterTest, RateStepStaysWithinTheTargetBound) {
    AudioConverter converter(true);
    converter.setSource(int16Format(1, 44100));
    converter.setTarget(int16Format(1, 48000));
    std::vector<int16> source(1000, 1000);
    std::vector<int16> target(4096);
    int32 total = 0;
    for (int32 block = 0; block < 4; ++block) {
        int32 frames = 1000;
        ASSERT_TRUE(converter.convert(target.data(), source.data(), frames, false));
        total += frames;
    }
    int32 frames = 0;
    ASSERT_TRUE(converter.convert(target.data(), nullptr, frames, true)) << "a flush needs no source";
    total += frames;
    EXPECT_EQ(total, 4000 * 48000 / 44100);

    converter.resetRateConverter();
    frames = 1000;
    EXPECT_FALSE(converter.convert(target.data(), source.data(), frames, true, 500));
    frames = 10;
    EXPECT_FALSE(converter.convert(target.data(), nullptr, frames, false)) << "no source without a flush";
}

TEST_F(AudioConverterTest, FloatPathsFailWithoutSampleConverter) {
    AudioConverter::setIntFloatConverter(nullptr);
    std::vector<int64> out;
    EXPECT_FALSE(run(int16Format(1), format(44100, 32, 2, 1), {1}, out));
    EXPECT_TRUE(run(int16Format(1), format(44100, 24, 1, 1), {1}, out)) << "integer steps need none";
    AudioConverter::setIntFloatConverter(&primitives);
}

TEST_F(AudioConverterTest, TwentyFourBitRateGoesThroughFloat) {
    AudioConverter converter(false);
    converter.setSource(format(48000, 24, 1, 1));
    converter.setTarget(format(24000, 24, 1, 1));
    std::vector<uint8> source(3 * 400);
    for (int32 i = 0; i < 400; ++i) putSample(source, i, 3, 0x100000);
    std::vector<uint8> target(3 * 400);
    int32 frames = 400;
    ASSERT_TRUE(converter.convert(target.data(), source.data(), frames, true));
    ASSERT_GT(frames, 150);
    EXPECT_EQ(getSample(target, 100, 3, true), 0x100000);
}

}  // namespace
