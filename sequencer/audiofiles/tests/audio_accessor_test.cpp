// Accessors over a memory stream: format adoption and reconciliation,
// positions at another rate, converting reads and writes, and the error codes.
#include "audiofiles/audioaccessor.h"
#include "audiofiles/aspeakerarrangement.h"
#include "countingsampleconverter.h"
#include "memoryaudiostream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Format = MemoryAudioStream::Format;

const Format kStereo16{44100.0f, 2, 16, AudioFormatCode::kSignedInt, AudioFormatCode::kLittleEndian, 4};

struct Fixture {
    explicit Fixture(const Format& format, int64 frames = 0, int32 mode = AudioOpenMode::kRead | AudioOpenMode::kWrite)
        : stream(new MemoryAudioStream(format, frames)), accessor(new AudioAccessor(stream, mode, true)) {}
    ~Fixture() {
        accessor->release();
        stream->release();
    }
    MemoryAudioStream* stream;
    AudioAccessor* accessor;
};

TEST(AudioAccessorTest, AdoptsTheStreamFormat) {
    Fixture f({48000.0f, 6, 24, AudioFormatCode::kSignedInt, AudioFormatCode::kBigEndian, 18});
    AudioAccessor& a = *f.accessor;
    EXPECT_TRUE(a.isValid());
    EXPECT_EQ(a.getSampleRate(), 48000.0f);
    EXPECT_EQ(a.getChannelCount(), 6);
    EXPECT_EQ(a.getSampleSize(), 24);
    EXPECT_EQ(a.getFrameSize(), 18);
    EXPECT_EQ(a.getByteOrder(), 0) << "byte order is not adopted";
    EXPECT_TRUE(a.needsConversion());
    a.copyFormatFromStream(static_cast<Orvanta::IAudioStream*>(f.stream), true);
    EXPECT_EQ(a.getByteOrder(), 1);
    EXPECT_FALSE(a.needsConversion());
    EXPECT_EQ(f.stream->getRefCount(), 2) << "the accessor holds the stream";
}

TEST(AudioAccessorTest, CopiesTheFormatOfAnotherAccessorOnly) {
    Fixture f(kStereo16);
    AudioAccessor other(static_cast<AudioAccessStream*>(nullptr), false, true);
    other.setSampleRate(96000.0f);
    other.setChannelCount(6);
    other.setByteOrder(AudioFormatCode::kBigEndian);
    f.accessor->copyFormatFrom(static_cast<Orvanta::IAudioStreamAccessor*>(&other));
    EXPECT_EQ(f.accessor->getSampleRate(), 96000.0f);
    EXPECT_EQ(f.accessor->getChannelCount(), 6);
    EXPECT_EQ(f.accessor->getByteOrder(), 1);
    f.accessor->copyFormatFrom(static_cast<Orvanta::IAudioStream*>(f.stream));
    EXPECT_EQ(f.accessor->getSampleRate(), 96000.0f) << "a stream is not an accessor";
    EXPECT_FALSE(other.isValid());
    EXPECT_EQ(other.read(1, nullptr), kAudioStreamError);
}

TEST(AudioAccessorTest, ReconcilesFrameAndSampleSizes) {
    AudioAccessor a(static_cast<AudioAccessStream*>(nullptr), false, true);
    a.setChannelCount(2);
    a.setFrameSize(8);
    a.setSampleSize(24);
    EXPECT_EQ(a.getFrameSize(), 8) << "a 24-bit sample in a 4-byte slot";
    a.setSampleSize(16);
    EXPECT_EQ(a.getFrameSize(), 4);
    a.setFrameSize(6);
    EXPECT_EQ(a.getSampleSize(), 24);
    a.setChannelCount(0);
    a.setSampleSize(32);
    EXPECT_EQ(a.getFrameSize(), 6) << "nothing is reconciled without channels";
    a.setChannelCount(3);
    EXPECT_EQ(a.getFrameSize(), 12);
}

TEST(AudioAccessorTest, PositionsAtAnotherRate) {
    const int64 frames = 100000;
    Fixture f({48000.0f, 2, 16, AudioFormatCode::kSignedInt, 0, 4}, frames);
    AudioAccessor& a = *f.accessor;
    a.setSampleRate(44100.0f);
    EXPECT_EQ(a.getFrameCount(), int64(std::trunc((frames + 64) * 44100.0 / 48000.0 + 20)));
    EXPECT_EQ(a.seek(1000), 999);
    EXPECT_EQ(a.getStreamPosition(), 1088);
    EXPECT_EQ(a.tell(), 999);
    a.setSampleRate(48000.0f);
    EXPECT_EQ(a.seek(1000), 1000);
    EXPECT_EQ(a.getFrameCount(), frames);
}

TEST(AudioAccessorTest, LongStreamsKeepTheirLengthAtAnotherRate) {
    Fixture f(kStereo16);
    f.stream->setStatedFrames(3000000000LL);
    f.accessor->setSampleRate(48000.0f);
    const int64 count = f.accessor->getFrameCount();
    EXPECT_GT(count, 0);
    EXPECT_NEAR(double(count), 3000000000.0 * 48000.0 / 44100.0, 200.0);
}

TEST(AudioAccessorTest, ReadsWithoutConversionStraightIntoTheCallersBuffer) {
    Fixture f(kStereo16, 100);
    for (size_t i = 0; i < f.stream->bytes.size(); ++i) f.stream->bytes[i] = uint8(i);
    std::vector<uint8> buffer(40 * 4);
    ASSERT_EQ(f.accessor->read(40, buffer.data()), 40);
    EXPECT_EQ(f.stream->record.lastReadBuffer, buffer.data());
    EXPECT_EQ(buffer[5], 5);
    EXPECT_EQ(f.accessor->read(100, nullptr), kAudioStreamError);
    std::vector<uint8> rest(100 * 4);
    EXPECT_EQ(f.accessor->read(100, rest.data()), 60) << "the stream ends";
    EXPECT_EQ(f.accessor->tell(), 100);
}

TEST(AudioAccessorTest, ConvertingReadDeliversTheAccessorFormat) {
    CountingSampleConverter primitives;
    Fixture f({44100.0f, 2, 16, AudioFormatCode::kSignedInt, AudioFormatCode::kBigEndian, 4}, 8);
    f.stream->bytes[0] = 0x40;  // frame 0, left: 16384
    f.accessor->setSampleSize(32);
    f.accessor->setSampleFormat(AudioFormatCode::kFloat);
    f.accessor->setFrameSize(8);
    std::vector<float> out(16, -1.0f);
    ASSERT_EQ(f.accessor->read(8, out.data()), 8);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);
    EXPECT_EQ(primitives.calls, 1);
    EXPECT_EQ(f.accessor->tell(), 8);
}

TEST(AudioAccessorTest, ConvertingReadAtAnotherRateStaysWithinTheRequest) {
    CountingSampleConverter primitives;
    Fixture f({48000.0f, 1, 16, AudioFormatCode::kSignedInt, 0, 2}, 4800);
    f.accessor->setSampleRate(44100.0f);
    std::vector<int16> out(441 + 1, 0x5555);
    int32 total = 0;
    for (int32 block = 0; block < 20; ++block) {
        const int32 got = f.accessor->read(441, out.data());
        ASSERT_GE(got, 0);
        ASSERT_LE(got, 441);
        total += got;
        EXPECT_EQ(out[441], 0x5555) << "nothing written past the request";
    }
    EXPECT_EQ(total, 4800 * 44100 / 48000) << "the tail is flushed into a later read";
    EXPECT_EQ(f.accessor->read(0, out.data()), 0) << "less than one stream frame";
}

TEST(AudioAccessorTest, GainForcesConversionBetweenIdenticalFormats) {
    Fixture f(kStereo16, 4);
    const std::vector<int16> samples = {1000, -1000, 30000, -30000, 0, 0, 0, 0};
    EXPECT_FALSE(f.accessor->needsConversion());
    f.accessor->setGain(0.5f);
    EXPECT_TRUE(f.accessor->needsConversion());
    ASSERT_EQ(f.accessor->write(4, samples.data(), false), 4);
    EXPECT_NE(f.stream->record.lastWriteBuffer, samples.data()) << "written from a scratch buffer";
    const auto* stored = reinterpret_cast<const int16*>(f.stream->bytes.data());
    EXPECT_EQ(stored[0], 500);
    EXPECT_EQ(stored[3], -15000);
}

TEST(AudioAccessorTest, WriteLeavesTheCallersBigEndianBlockAlone) {
    Fixture f({44100.0f, 2, 16, AudioFormatCode::kSignedInt, AudioFormatCode::kLittleEndian, 4});
    f.accessor->setByteOrder(AudioFormatCode::kBigEndian);
    const std::vector<uint8> original = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    std::vector<uint8> caller = original;
    ASSERT_EQ(f.accessor->write(2, caller.data(), false), 2);
    EXPECT_EQ(caller, original);
    EXPECT_EQ(f.stream->bytes, (std::vector<uint8>{0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xF0, 0xDE}));
}

TEST(AudioAccessorTest, WriteModeOverReadOnlyStreamIsNotValid) {
    auto* stream = new MemoryAudioStream(kStereo16, 10);
    stream->setReadOnly(true);
    AudioAccessor accessor(stream, AudioOpenMode::kRead | AudioOpenMode::kWrite, false);
    EXPECT_FALSE(accessor.isValid());
    EXPECT_EQ(stream->record.opens, 0);
    int16 buffer[8] = {};
    EXPECT_EQ(accessor.read(2, buffer), kAudioStreamError);
    EXPECT_EQ(accessor.write(2, buffer, false), kAudioStreamError);
    EXPECT_EQ(accessor.write(2, buffer, true), kAudioStreamError);
    AudioAccessor reader(stream, AudioOpenMode::kRead, false);
    EXPECT_TRUE(reader.isValid());
    stream->release();
}

struct NullWriteCase {
    const char* name;
    float accessorRate;
    float gain;
    bool last;
    int32 expected;
};

// A null buffer never reaches the access stream: at the stream's rate it
// becomes silence; through the rate converter it is refused unless it flushes.
TEST(AudioAccessorTest, NullBufferWrites) {
    CountingSampleConverter primitives;
    const NullWriteCase cases[] = {
        {"same format", 44100.0f, 1.0f, false, 3},
        {"converting at the same rate", 44100.0f, 0.5f, false, 3},
        {"another rate", 48000.0f, 1.0f, false, kAudioStreamNullWriteRefused},
        {"another rate, flushing", 48000.0f, 1.0f, true, 0},
    };
    for (const NullWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f({44100.0f, 1, 8, AudioFormatCode::kUnsigned8, 0, 1});
        f.accessor->setSampleRate(c.accessorRate);
        f.accessor->setGain(c.gain);
        const int32 result = f.accessor->write(3, nullptr, c.last);
        EXPECT_EQ(result, c.expected);
        if (result > 0) {
            EXPECT_EQ(f.stream->bytes, (std::vector<uint8>{128, 128, 128})) << "unsigned silence";
        }
        if (f.stream->record.writes > 0) {
            EXPECT_NE(f.stream->record.lastWriteBuffer, nullptr);
        }
    }
}

TEST(AudioAccessorTest, ConvertingWriteAtAnotherRate) {
    CountingSampleConverter primitives;
    Fixture f({48000.0f, 1, 16, AudioFormatCode::kSignedInt, 0, 2});
    f.accessor->setSampleRate(24000.0f);
    std::vector<int16> block(1000, 1000);
    int64 written = 0;
    for (int32 i = 0; i < 3; ++i) {
        const int32 n = f.accessor->write(1000, block.data(), false);
        ASSERT_GE(n, 0);
        written += n;
    }
    const int32 tail = f.accessor->write(0, nullptr, true);
    ASSERT_GE(tail, 0);
    written += tail;
    EXPECT_EQ(written, 6000);
    EXPECT_EQ(f.stream->storedFrames(), 6000);
    EXPECT_EQ(f.accessor->getStreamPosition(), 6000);
}

TEST(AudioAccessorTest, StreamBaseAnswers) {
    struct Bare : MemoryAudioStream {
        using MemoryAudioStream::MemoryAudioStream;
        int32 getSampleSize() override { return AudioStream::getSampleSize(); }
        int32 channels = 2;
        int32 getChannelCount() override { return channels; }
    };
    auto* stream = new Bare(kStereo16);
    EXPECT_EQ(stream->getSampleSize(), 16);
    EXPECT_FLOAT_EQ(stream->getBitRate(), 44100.0f * 4 * 8);
    stream->channels = 0;
    EXPECT_EQ(stream->getSampleSize(), 0);
    for (auto [channels, type] : {std::pair{1, 0}, {2, 1}, {6, 15}, {8, 22}}) {
        stream->channels = channels;
        ASpeakerArrangement arrangement(0);
        EXPECT_TRUE(stream->getChannelList(arrangement));
        EXPECT_EQ(arrangement.getType(), type) << channels;
    }
    stream->channels = 3;
    ASpeakerArrangement generic(0);
    stream->getChannelList(generic);
    EXPECT_EQ(generic.count(), 3);

    void* face = nullptr;
    ASSERT_EQ(stream->queryInterface(Orvanta::IAudioStream::iid.toTUID(), &face), kResultOk);
    auto* published = static_cast<Orvanta::IAudioStream*>(face);
    EXPECT_EQ(published->getFrameSize(), 4);
    Orvanta::IAudioStreamAccessor* accessor = published->createAccessor();
    ASSERT_NE(accessor, nullptr);
    EXPECT_TRUE(accessor->isValid());
    void* again = nullptr;
    EXPECT_EQ(accessor->queryInterface(Orvanta::IAudioStreamAccessor::iid.toTUID(), &again), kResultOk);
    EXPECT_EQ(again, accessor);
    accessor->release();
    accessor->release();
    published->release();
    EXPECT_EQ(stream->getRefCount(), 1);
    EXPECT_FALSE(stream->isEqual(stream)) << "streams without paths are never equal";
    stream->release();
}

}  // namespace
