// Files written by sndfile-convert: the committed ones always, and a grid of
// sizes, channel counts and rates when the tool is installed. What the
// decoder publishes and reads must equal what libsndfile reports and reads.
#include "sd2decoder.h"
#include "sd2files.h"
#include "sd2testhost.h"

#include "audiofiles/audioattributekeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#ifdef HARLOWE_TESTS_SNDFILE
#include <sndfile.h>
#endif

using namespace sd2test;
namespace Key = AudioAttributeKey;

namespace {

struct Format {
    int bits;
    int channels;
    int rate;
    int64 frames;
};

// Opens the file, checks the published format and answers every frame as
// the decoder read it: big-endian samples widened to the top of an int32,
// as libsndfile hands them out.
std::vector<int32_t> decodeAll(const std::string& path, const Format& expected) {
    OpenedFile file(path);
    SD2Decoder* decoder = new SD2Decoder(nullptr);
    EXPECT_EQ(decoder->open(&file.stream, file.attributes), kResultOk) << path;
    EXPECT_EQ(file.integer(Key::kSampleSize), expected.bits);
    EXPECT_EQ(file.integer(Key::kSampleFormat), expected.bits == 32 ? 2 : 1);
    EXPECT_EQ(file.number(Key::kSampleRate), double(expected.rate));
    EXPECT_EQ(file.integer(Key::kChannels), expected.channels);
    EXPECT_EQ(file.integer(Key::kFrameCount), expected.frames);
    EXPECT_EQ(file.integer(Key::kByteOrder), 1);
    EXPECT_EQ(file.integer(Key::kFrameFormat), 0);

    const int bytes = expected.bits / 8;
    std::vector<uint8_t> raw(size_t(expected.frames + 1) * expected.channels * bytes);
    EXPECT_EQ(decoder->read(raw.data(), int32(expected.frames + 1)), expected.frames);
    decoder->release();
    std::vector<int32_t> samples;
    for (int64 i = 0; i < expected.frames * expected.channels; ++i) {
        uint32_t value = 0;
        for (int b = 0; b < bytes; ++b) value = value << 8 | raw[size_t(i * bytes + b)];
        samples.push_back(int32_t(value << (32 - 8 * bytes)));
    }
    return samples;
}

void compareWithLibsndfile(const std::string& path, const Format& expected, const std::vector<int32_t>& samples) {
#ifdef HARLOWE_TESTS_SNDFILE
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, expected.rate);
    EXPECT_EQ(info.channels, expected.channels);
    EXPECT_EQ(info.frames, expected.frames);
    std::vector<int32_t> theirs(size_t(info.frames * info.channels));
    EXPECT_EQ(sf_readf_int(file, theirs.data(), info.frames), info.frames);
    sf_close(file);
    EXPECT_EQ(samples, theirs);
#else
    (void)path, (void)expected, (void)samples;
#endif
}

struct FixtureCase {
    const char* file;
    Format format;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.file; }

class CommittedFile : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(CommittedFile, ReadsAsLibsndfileDoes) {
    const std::string path = fixture(GetParam().file);
    const auto samples = decodeAll(path, GetParam().format);
    EXPECT_NE(samples, std::vector<int32_t>(samples.size(), 0));
    compareWithLibsndfile(path, GetParam().format, samples);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CommittedFile,
                         ::testing::Values(FixtureCase{"stereo24.sd2", {24, 2, 48000, 150}},
                                           FixtureCase{"mono16.sd2", {16, 1, 44100, 100}},
                                           FixtureCase{"six32.sd2", {32, 6, 96000, 40}}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// A 16-bit WAVE file of a rising ramp per channel.
void writeWave(const std::string& path, int channels, int rate, int frames) {
    std::string data;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const int16_t v = int16_t((i * 997 + c * 4099) * 7);
            data += char(v & 0xFF);
            data += char((v >> 8) & 0xFF);
        }
    auto le = [](uint32_t v, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += char((v >> (8 * i)) & 0xFF);
        return out;
    };
    std::ofstream out(path, std::ios::binary);
    out << "RIFF" << le(36 + uint32_t(data.size()), 4) << "WAVEfmt " << le(16, 4) << le(1, 2) << le(channels, 2)
        << le(rate, 4) << le(rate * channels * 2, 4) << le(channels * 2, 2) << le(16, 2) << "data"
        << le(uint32_t(data.size()), 4) << data;
}

bool haveConverter() { return std::system("command -v sndfile-convert >/dev/null 2>&1") == 0; }

TEST(ConvertedFiles, EverySizeChannelCountAndRateReadsAsLibsndfileDoes) {
    if (!haveConverter()) GTEST_SKIP() << "sndfile-convert is not installed";
    ScratchFolder folder;
    const int frames = 257;
    for (const auto& [bits, option] : {std::pair{8, "-pcms8"}, {16, "-pcm16"}, {24, "-pcm24"}, {32, "-pcm32"}})
        for (int channels : {1, 2, 6})
            for (int rate : {44100, 48000, 96000}) {
                const std::string name = std::to_string(bits) + "-" + std::to_string(channels) + "-" +
                                         std::to_string(rate);
                SCOPED_TRACE(name);
                writeWave(folder / (name + ".wav"), channels, rate, frames);
                const std::string command = std::string("sndfile-convert ") + option + " '" +
                                            (folder / (name + ".wav")) + "' '" + (folder / (name + ".sd2")) +
                                            "' >/dev/null 2>&1";
                ASSERT_EQ(std::system(command.c_str()), 0);
                const Format format{bits, channels, rate, frames};
                const auto samples = decodeAll(folder / (name + ".sd2"), format);
                compareWithLibsndfile(folder / (name + ".sd2"), format, samples);
            }
}

}  // namespace
