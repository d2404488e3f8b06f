// The derived streams: memory streams (silence, positions, both persistent
// forms and damaged ones), manipulation overlays over a source, and
// processing streams handing float blocks to their hook.
#include "audiofiles/audiomanipstream.h"
#include "audiofiles/audiomemorystream.h"
#include "audiofiles/audioprocessingstream.h"
#include "audiofiles/tests/clustertestsupport.h"
#include "audiofiles/tests/countingsampleconverter.h"
#include "base/fattributes.h"
#include "storage/fmemorystream.h"
#include "storage/tests/streamonlyarchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace clustertest;

namespace {

std::vector<int32> values16(const std::vector<uint8>& bytes) {
    std::vector<int32> values;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) values.push_back(int16(bytes[i] | bytes[i + 1] << 8));
    return values;
}

std::vector<int32> run(int32 first, int32 count, int32 step = 1) {
    std::vector<int32> values;
    for (int32 i = 0; i < count; ++i) values.push_back(first + i * step);
    return values;
}

std::vector<uint8> bytes16(const std::vector<int32>& values) {
    std::vector<uint8> bytes;
    for (int32 v : values) bytes.insert(bytes.end(), {uint8(v), uint8(v >> 8)});
    return bytes;
}

template <class... Lists>
std::vector<int32> join(std::vector<int32> first, const Lists&... rest) {
    (first.insert(first.end(), rest.begin(), rest.end()), ...);
    return first;
}

// ---- memory streams ----------------------------------------------------------------

AudioMemoryStream* memoryOf(int32 frames) {
    auto* stream = new AudioMemoryStream;
    stream->seek(0);
    stream->write(frames, bytes16(run(1, frames)).data());
    stream->seek(0);
    return stream;
}

TEST(MemoryStream, ReadsSilenceOutsideItsFrames) {
    Held<AudioMemoryStream> stream(memoryOf(10));
    EXPECT_EQ(stream->openAccessStream(AudioOpenMode::kRead), static_cast<AudioAccessStream*>(stream.get()));
    EXPECT_EQ(stream->newAccessStream(AudioOpenMode::kRead), nullptr);
    struct Case {
        int64 at;
        int32 frames;
        std::vector<int32> expected;
    };
    const Case cases[] = {
        {-5, 10, join(std::vector<int32>(5, 0), run(1, 5))},
        {8, 5, join(run(9, 2), std::vector<int32>(3, 0))},
        {20, 2, {0, 0}},
        {-3, 15, join(std::vector<int32>(3, 0), run(1, 10), std::vector<int32>(2, 0))},
    };
    for (const Case& c : cases) {
        stream->seek(c.at);
        std::vector<uint8> out(size_t(c.frames) * 2, 0xEE);
        EXPECT_EQ(stream->read(c.frames, out.data()), c.frames) << c.at;
        EXPECT_EQ(values16(out), c.expected) << c.at;
        EXPECT_EQ(stream->tell(), c.at + c.frames);
    }

    AudioMemoryStream bytes;
    bytes.setSampleSize(8);
    bytes.setChannelCount(2);
    bytes.setSampleFormat(AudioFormatCode::kUnsigned8);
    std::vector<uint8> out(6, 1);
    bytes.seek(-1);
    EXPECT_EQ(bytes.read(3, out.data()), 3);
    EXPECT_EQ(out, std::vector<uint8>(6, 0x80));
}

TEST(MemoryStream, WritesGrowItAndNothingGoesBeforeItsStart) {
    AudioMemoryStream stream;
    stream.seek(-2);
    EXPECT_EQ(stream.write(3, bytes16({7, 8, 9}).data()), 0);
    EXPECT_EQ(stream.getFrameCount(), 0);
    stream.seek(4);
    EXPECT_EQ(stream.write(2, bytes16({7, 8}).data()), 2);
    EXPECT_EQ(stream.getFrameCount(), 6);
    EXPECT_EQ(stream.tell(), 6);
    const Orvanta::Buffer& data = stream.getData().getBuffer();
    ASSERT_GE(data.getSize(), 4u + 12u);
    EXPECT_EQ(std::vector<uint8>(data.getData(), data.getData() + 4), (std::vector<uint8>{0, 0, 0, 0}));
    EXPECT_TRUE(stream.setFrameCount(100));
    EXPECT_GE(data.getSize(), 204u);
    EXPECT_FALSE(stream.setFrameCount(-1));
}

TEST(MemoryStream, TheAttributeFormRoundTripsAndRefusesDamage) {
    Held<AudioMemoryStream> stream(memoryOf(8));
    stream->setSampleRate(48000.0f);
    FAttributes stored;
    ASSERT_TRUE(stream->storeAttributes(&stored));
    AudioMemoryStream restored;
    ASSERT_TRUE(restored.restoreAttributes(&stored));
    EXPECT_TRUE(restored.isEqual(stream.get()));
    EXPECT_EQ(restored.getFrameCount(), 8);
    EXPECT_EQ(restored.getSampleRate(), 48000.0f);

    struct Case {
        const char* name;
        std::function<void(FAttributes&)> damage;
        bool restores;
        int64 frames;
        int32 sampleFormat;
    };
    const Case cases[] = {
        {"no format keeps the format", [](FAttributes& a) { a.remove("Format"); }, true, 8, 7},
        {"more frames than the data", [](FAttributes& a) { a.setInt("FrameCount", 1 << 30); }, true, 8, 1},
        {"a negative frame count", [](FAttributes& a) { a.setInt("FrameCount", -4); }, true, 0, 1},
        {"no data", [](FAttributes& a) { a.remove("Data"); }, false, 3, 7},
        {"no channels", [](FAttributes& a) { a.setInt("Channels", 0); }, false, 3, 7},
        {"samples under a byte", [](FAttributes& a) { a.setInt("Sample Size", 4); }, false, 3, 7},
    };
    for (const Case& c : cases) {
        FAttributes damaged;
        ASSERT_TRUE(stream->storeAttributes(&damaged));
        c.damage(damaged);
        AudioMemoryStream target;
        target.setSampleFormat(7);
        target.setFrameCount(3);
        EXPECT_EQ(target.restoreAttributes(&damaged), c.restores) << c.name;
        EXPECT_EQ(target.getFrameCount(), c.frames) << c.name;
        EXPECT_EQ(target.getSampleFormat(), c.sampleFormat) << c.name;
        std::vector<uint8> out(size_t(c.frames) * 2 + 2);
        target.seek(0);
        target.read(int32(c.frames) + 1, out.data());
    }
}

TEST(MemoryStream, TheBinaryFormIsTheBufferThenTheFormat) {
    Held<AudioMemoryStream> stream(memoryOf(1));
    stream->setSampleRate(1.0f);
    auto* bytes = new FMemoryStream;
    bytes->byteOrder = Orvanta::FStreamer::kBigEndian;
    {
        StreamOnlyArchive writer(bytes, true);
        ASSERT_TRUE(stream->write(&writer));
    }
    const auto* data = reinterpret_cast<const uint8*>(bytes->getData());
    const std::vector<uint8> written(data, data + bytes->getSize());
    const uint32 size = stream->getData().getBuffer().getSize();
    ASSERT_EQ(written.size(), 8 + size + 8 + 4 + 2 + 2 + 4 + 4);
    const std::vector<uint8> tail(written.end() - 24, written.end());
    EXPECT_EQ(tail, (std::vector<uint8>{0, 0, 0, 0, 0, 0, 0, 1, 0x3F, 0x80, 0, 0, 0, 16, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}));

    bytes->rewind();
    StreamOnlyArchive reader(bytes, false);
    AudioMemoryStream read;
    ASSERT_TRUE(read.read(&reader));
    EXPECT_TRUE(read.isEqual(stream.get()));
    EXPECT_EQ(read.getFrameCount(), 1);

    // The same record claiming a million frames and no channels.
    std::vector<uint8> lying = written;
    lying[written.size() - 24 + 5] = 0x0F;
    lying[written.size() - 24 + 15] = 0;
    FMemoryStream* damaged = new FMemoryStream;
    damaged->byteOrder = Orvanta::FStreamer::kBigEndian;
    damaged->writeRaw(lying.data(), int64(lying.size()));
    damaged->rewind();
    StreamOnlyArchive damagedReader(damaged, false);
    AudioMemoryStream refused;
    EXPECT_FALSE(refused.read(&damagedReader));
    EXPECT_EQ(refused.getFrameCount(), 0);
    damaged->release();
    bytes->release();

    Held<AudioMemoryStream> copy(static_cast<AudioMemoryStream*>(stream->clone()));
    EXPECT_TRUE(copy->isEqual(stream.get()));
    EXPECT_EQ(copy->getFrameCount(), 1);
}

// ---- manipulation streams ---------------------------------------------------------

// A source that cannot be opened.
class ClosedStream : public MemoryAudioStream {
public:
    ClosedStream() : MemoryAudioStream(Format{}, 10) {}
    AudioAccessStream* openAccessStream(int32) override { return nullptr; }
};

class ManipStreamTest : public testing::Test {
protected:
    std::vector<int32> readAt(int64 at, int32 frames, int32 expectedResult) {
        manip->seek(at);
        std::vector<uint8> out(size_t(frames) * 2);
        EXPECT_EQ(manip->read(frames, out.data()), expectedResult) << at;
        return values16(out);
    }
    void writeAt(int64 at, const std::vector<int32>& values) {
        manip->seek(at);
        EXPECT_EQ(manip->write(int32(values.size()), bytes16(values).data()), int32(values.size())) << at;
    }

    Held<MemoryAudioStream> source{countingStream(200)};
    Held<AudioManipStream> manip{new AudioManipStream(source.get())};
    void SetUp() override { ASSERT_NE(manip->openAccessStream(AudioOpenMode::kRead), nullptr); }
};

TEST_F(ManipStreamTest, ANeverWrittenStreamReadsLikeItsSource) {
    EXPECT_EQ(readAt(10, 5, 5), run(10, 5));
    EXPECT_EQ(manip->getRangeStart(), -1);
    EXPECT_EQ(manip->getFrameCount(), 200);
    EXPECT_EQ(manip->getFrameSize(), 2);
    EXPECT_FALSE(manip->getFlag0());
}

TEST_F(ManipStreamTest, WritesGrowOneRangeAndReadsMixItWithTheSource) {
    writeAt(100, run(5000, 10));
    writeAt(80, run(6000, 10));
    EXPECT_EQ(manip->getRangeStart(), 80);
    EXPECT_EQ(manip->getRangeEnd(), 109);
    EXPECT_EQ(readAt(80, 30, 30), join(run(6000, 10), std::vector<int32>(10, 0), run(5000, 10)));
    EXPECT_EQ(manip->tell(), 110);

    writeAt(105, run(7000, 10));  // now 80..114
    struct Case {
        int64 at;
        int32 frames;
        std::vector<int32> expected;
        int64 after;
    };
    const Case cases[] = {
        {95, 20, join(std::vector<int32>(5, 0), run(5000, 5), run(7000, 10)), 115},
        {75, 10, join(run(75, 5), run(6000, 5)), 85},
        {110, 10, join(run(7005, 5), run(115, 5)), 120},
        {70, 50, join(run(70, 10), run(6000, 10), std::vector<int32>(10, 0), run(5000, 5), run(7000, 10), run(115, 5)),
         120},
        {150, 3, run(150, 3), 153},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readAt(c.at, c.frames, c.frames), c.expected) << c.at;
        EXPECT_EQ(manip->tell(), c.after) << c.at;
    }
}

TEST_F(ManipStreamTest, AShortSourceReadInAMixedBlockFails) {
    writeAt(195, run(1, 5));
    readAt(190, 20, kAudioStreamPartFailed);
}

TEST_F(ManipStreamTest, OpeningsAreCountedAndShareOneSourceAccess) {
    EXPECT_NE(manip->openAccessStream(AudioOpenMode::kRead), nullptr);
    EXPECT_EQ(source->record.opens, 1);
    EXPECT_TRUE(manip->close());
    EXPECT_TRUE(manip->isOpen());
    EXPECT_TRUE(manip->close());
    EXPECT_FALSE(manip->isOpen());
    EXPECT_EQ(manip->tell(), kAudioStreamError);
    std::vector<uint8> out(4);
    EXPECT_EQ(manip->read(2, out.data()), kAudioStreamError);
    AudioAccessStream::release(manip.get());  // keeps the stream itself
    EXPECT_EQ(manip->newAccessStream(AudioOpenMode::kRead), static_cast<AudioAccessStream*>(manip.get()));

    Held<ClosedStream> closed(new ClosedStream);
    Held<AudioManipStream> over(new AudioManipStream(closed.get()));
    EXPECT_EQ(over->openAccessStream(AudioOpenMode::kRead), nullptr);
}

// ---- processing streams -------------------------------------------------------------

class Doubling : public AudioProcessingStream {
public:
    using AudioProcessingStream::AudioProcessingStream;
    bool process(float* frames, uint32 count, int16 channels, int32 position) override {
        positions.push_back(position);
        for (uint32 i = 0; i < count * uint32(channels); ++i) frames[i] *= 2.0f;
        return !fail;
    }
    std::vector<int32> positions;
    bool fail = false;
};

TEST(ProcessingStream, HandsFloatBlocksRelativeToItsStartToTheHook) {
    CountingSampleConverter samples;
    Held<MemoryAudioStream> source(countingStream(100, 0));
    Held<Doubling> stream(new Doubling(source.get(), 10, 50));
    EXPECT_TRUE(stream->isValid());
    EXPECT_EQ(stream->getFrameCount(), 50);
    EXPECT_EQ(stream->getFrameSize(), 4);
    EXPECT_EQ(stream->getSampleFormat(), AudioFormatCode::kFloat);
    EXPECT_EQ(stream->getSource(), source.get());
    EXPECT_EQ(stream->tell(), 0) << "closed";
    EXPECT_EQ(stream->seek(3), -1) << "closed";
    std::vector<float> out(4);
    EXPECT_EQ(stream->read(4, out.data()), kAudioStreamError) << "closed";

    EXPECT_EQ(stream->openAccessStream(AudioOpenMode::kWrite), nullptr);
    ASSERT_EQ(stream->openAccessStream(AudioOpenMode::kRead), static_cast<AudioAccessStream*>(stream.get()));
    EXPECT_EQ(stream->seek(5), 5);
    EXPECT_EQ(stream->tell(), 5);
    ASSERT_EQ(stream->read(4, out.data()), 4);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[size_t(i)], 2.0f * float(15 + i) / 32768.0f) << i;
    EXPECT_EQ(stream->positions, std::vector<int32>{5});
    EXPECT_EQ(stream->tell(), 9);
    EXPECT_EQ(stream->write(1, out.data()), kAudioStreamNullWriteRefused);

    stream->fail = true;
    EXPECT_EQ(stream->read(4, out.data()), kAudioStreamError);
    EXPECT_TRUE(stream->close());
    EXPECT_EQ(stream->tell(), 0);

    Held<Doubling> before(new Doubling(source.get(), -1, 10));
    EXPECT_FALSE(before->isValid());
    Held<Doubling> none(new Doubling(nullptr, 0, 10));
    EXPECT_FALSE(none->isValid());
    EXPECT_EQ(none->openAccessStream(AudioOpenMode::kRead), nullptr);
}

TEST(ProcessingStream, OpeningsShareOneAccessor) {
    Held<MemoryAudioStream> source(countingStream(100, 0));
    Held<Doubling> stream(new Doubling(source.get(), 0, 100));
    ASSERT_NE(stream->openAccessStream(AudioOpenMode::kRead), nullptr);
    ASSERT_NE(stream->openAccessStream(AudioOpenMode::kRead), nullptr);
    EXPECT_EQ(source->record.opens, 1);
    stream->close();
    EXPECT_EQ(stream->seek(7), 7) << "still open";
    stream->close();
    EXPECT_EQ(stream->seek(7), -1);
}

}  // namespace
