// The decoder: which attributes an open publishes for which fork, and how
// reads and seeks turn whole frames into bytes of the data fork.
#include "sd2decoder.h"
#include "sd2files.h"
#include "sd2testhost.h"

#include "audiofiles/audioattributekeys.h"
#include "audiofiles/iaudiofilehandler.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using namespace sd2test;
namespace Key = AudioAttributeKey;

namespace {

struct DecoderHolder {
    explicit DecoderHolder(Orvanta::IHostClasses* classes = nullptr) : decoder(new SD2Decoder(classes)) {}
    ~DecoderHolder() { decoder->release(); }
    SD2Decoder* operator->() const { return decoder; }
    SD2Decoder* decoder;
};

// Writes the file and opens it; the decoder answers through result.
struct OpenCase {
    const char* name;
    const char* size;
    const char* rate;
    const char* channels;
    size_t dataBytes;
    tresult answer;
    // Expected values; nothing means the attribute is not published.
    std::optional<int64> sampleSize, sampleFormat, channelCount, frameCount, byteOrder, frameFormat;
    std::optional<double> sampleRate;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class OpenPublishes : public ::testing::TestWithParam<OpenCase> {};

void expectInteger(const OpenedFile& file, const char* key, std::optional<int64> expected) {
    if (expected)
        EXPECT_EQ(file.integer(key), *expected) << key;
    else
        EXPECT_FALSE(file.attributes->has(key)) << key;
}

TEST_P(OpenPublishes, TheFormatOfItsFork) {
    const OpenCase& c = GetParam();
    ScratchFolder folder;
    OpenedFile file(writeSd2(folder, "take.sd2", c.dataBytes, formatFork(c.size, c.rate, c.channels).fork()));
    DecoderHolder decoder;
    EXPECT_EQ(decoder->open(&file.stream, file.attributes), c.answer);
    expectInteger(file, Key::kSampleSize, c.sampleSize);
    expectInteger(file, Key::kSampleFormat, c.sampleFormat);
    expectInteger(file, Key::kChannels, c.channelCount);
    expectInteger(file, Key::kFrameCount, c.frameCount);
    expectInteger(file, Key::kByteOrder, c.byteOrder);
    expectInteger(file, Key::kFrameFormat, c.frameFormat);
    if (c.sampleRate)
        EXPECT_EQ(file.number(Key::kSampleRate), *c.sampleRate);
    else
        EXPECT_FALSE(file.attributes->has(Key::kSampleRate));
    EXPECT_FALSE(file.attributes->has(Key::kNotes));
    // The decoder holds the stream only after a successful open.
    EXPECT_EQ(file.stream.held(), c.answer == kResultOk ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Forks, OpenPublishes,
    ::testing::Values(
        OpenCase{"Stereo24", "3", "48000", "2", 600, kResultOk, 24, 1, 2, 100, 1, 0, 48000.0},
        OpenCase{"FourBytesAreFloatingPoint", "4", "48000", "2", 600, kResultOk, 32, 2, 2, 75, 1, 0, 48000.0},
        OpenCase{"NoSizeCountsTwoBytes", nullptr, "44100", "2", 600, kResultOk, {}, {}, 2, 150, 1, 0, 44100.0},
        OpenCase{"NoRateFailsAfterPublishing", "3", nullptr, "2", 600, kResultFalse, 24, 1, 2, 100, {}, {}, {}},
        OpenCase{"NoChannelsCountsOne", "2", "44100", nullptr, 600, kResultFalse, 16, 1, {}, 300, {}, {}, 44100.0},
        OpenCase{"PartialLastFrameDropped", "3", "48000", "2", 605, kResultOk, 24, 1, 2, 100, 1, 0, 48000.0},
        OpenCase{"FractionalRate", "1", "22050.5", "1", 10, kResultOk, 8, 1, 1, 10, 1, 0, 22050.5},
        OpenCase{"EmptyData", "2", "8000", "1", 0, kResultOk, 16, 1, 1, 0, 1, 0, 8000.0}),
    [](const auto& info) { return std::string(info.param.name); });

class OpenStereo16 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.valid());
        path = writeSd2(folder, "take.sd2", 601, formatFork("2", "48000", "2").fork());
        file.emplace(path);
        ASSERT_EQ(decoder->open(&file->stream, file->attributes), kResultOk);
    }
    int64 streamPosition() {
        int64 position = -1;
        file->stream.tell(&position);
        return position;
    }

    ScratchFolder folder;
    std::string path;
    std::optional<OpenedFile> file;
    DecoderHolder decoder;
};

TEST_F(OpenStereo16, SeeksAndReadsWholeFrames) {
    EXPECT_EQ(decoder->seek(10), 10);
    EXPECT_EQ(streamPosition(), 40);
    uint8_t frames[5 * 4] = {};
    EXPECT_EQ(decoder->read(frames, 5), 5);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(frames[i], 40 + i);
    // 601 bytes: 150 whole frames, the last byte is not a frame.
    EXPECT_EQ(decoder->seek(148), 148);
    uint8_t tail[10 * 4] = {};
    EXPECT_EQ(decoder->read(tail, 10), 2);
    EXPECT_EQ(decoder->read(tail, 10), 0);
    EXPECT_EQ(decoder->read(tail, 0), 0);
}

TEST_F(OpenStereo16, RefusesCountsThatOverflowOrAreNegative) {
    uint8_t frame[4] = {};
    EXPECT_EQ(decoder->read(frame, -1), -1);
    EXPECT_EQ(decoder->read(frame, INT32_MAX), -1);  // more than INT32_MAX bytes
    EXPECT_EQ(decoder->seek(-1), -1);
    EXPECT_EQ(decoder->seek(INT64_MAX / 2), -1);
    EXPECT_EQ(streamPosition(), 0);
}

TEST_F(OpenStereo16, AStreamErrorAnswersMinusOne) {
    file->stream.failReads = true;
    uint8_t frames[8] = {};
    EXPECT_EQ(decoder->read(frames, 2), -1);
}

TEST_F(OpenStereo16, CloseGivesTheStreamBack) {
    EXPECT_EQ(file->stream.held(), 1);
    EXPECT_EQ(decoder->close(), kResultOk);
    EXPECT_EQ(file->stream.held(), 0);
    uint8_t frames[8] = {};
    EXPECT_EQ(decoder->read(frames, 2), -1);
    EXPECT_EQ(decoder->seek(0), -1);
    EXPECT_EQ(decoder->close(), kResultOk);
}

TEST_F(OpenStereo16, ASecondOpenIsRefusedWhileOpen) {
    EXPECT_EQ(decoder->open(&file->stream, file->attributes), kResultFalse);
    EXPECT_EQ(file->stream.held(), 1);
}

TEST(SD2Decoder, WithoutAStreamNothingIsRead) {
    DecoderHolder decoder;
    uint8_t frames[8] = {};
    EXPECT_EQ(decoder->read(frames, 2), -1);
    EXPECT_EQ(decoder->seek(1), -1);
    EXPECT_EQ(decoder->queryInteger(), 1);
}

struct NotesCase {
    const char* name;
    std::string stored;
    bool withHostClasses;
    std::optional<std::string> published;
};

void PrintTo(const NotesCase& c, std::ostream* os) { *os << c.name; }

class Notes : public ::testing::TestWithParam<NotesCase> {};

TEST_P(Notes, ArePublishedAsUtf8OnlyWithHostClasses) {
    ScratchFolder folder;
    const auto fork = formatFork("2", "48000", "1").add(kNotes, 999, GetParam().stored).fork();
    OpenedFile file(writeSd2(folder, "take.sd2", 8, fork));
    NoHostClasses classes;
    DecoderHolder decoder(GetParam().withHostClasses ? &classes : nullptr);
    EXPECT_EQ(decoder->open(&file.stream, file.attributes), kResultOk);
    const char* notes = file.attributes->getString(AudioAttributeKey::kNotes);
    ASSERT_EQ(notes != nullptr, GetParam().published.has_value());
    if (notes) {
        EXPECT_EQ(std::string(notes), *GetParam().published);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Notes,
    ::testing::Values(NotesCase{"MacRoman", "Caf\x8E \xA5", true, "Caf\xC3\xA9 \xE2\x80\xA2"},
                      NotesCase{"WithoutHostClasses", "Session notes", false, std::nullopt},
                      NotesCase{"CutAtTheFirstZero", std::string("first\0second", 12), true, "first"},
                      NotesCase{"CutAt64KiB", std::string(100000, 'n'), true, std::string(65536, 'n')},
                      NotesCase{"Empty", "", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SD2Decoder, QueryAnswersOnlyItsOwnInterfaces) {
    DecoderHolder decoder;
    void* answer = &decoder;
    EXPECT_EQ(decoder->queryInterface(IAudioFileHandler::iid.toTUID(), &answer), kNoInterface);
    EXPECT_EQ(answer, nullptr);
    for (const Orvanta::FUID& id : {Orvanta::FUnknown::iid, IAudioDecoder::iid}) {
        ASSERT_EQ(decoder->queryInterface(id.toTUID(), &answer), kResultOk);
        EXPECT_EQ(answer, static_cast<IAudioDecoder*>(decoder.decoder));
        decoder->release();
    }
}

}  // namespace
